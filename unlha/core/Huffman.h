#pragma once

#include "unlha/core/Config.h"
#include "unlha/core/Types.h"

namespace unlha::core {

// A canonical Huffman code as the static-Huffman methods use it: codes are given out by
// increasing length, and by symbol order within one length. A look-up of `bits` bits gives
// an entry for short codes and a tree node (>= n) for longer ones; node k's children are
// left[k - n] and right[k - n] (symbols, or further nodes).
//
// Entries with UNLHA_SMALL are 16-bit: the symbol or node in e & 0xFFF, the bits it takes
// (the code's length, or `bits` for a node) in e >> 12. On the host they are 32-bit, the bits
// taken in the low byte, and `kind` says what the rest holds:
//   Symbols:   the symbol or node in e >> 16; kHuffmanLiteral set for symbols below 256.
//   Positions: -lh4- to -lh7- position codes. The low byte is the code's length plus the
//              extra bits after it, the next byte the extra bits, e >> 16 the distance for
//              extra bits of 0; a node has kHuffmanNode and its number in e >> 16.
#ifdef UNLHA_SMALL
using HuffmanEntry = u16;
#else
using HuffmanEntry = u32;
#endif
enum class HuffmanKind : u8 { Symbols, Positions };
struct HuffmanRef {
    HuffmanEntry* lookup;
    u16* left;
    u16* right;
    const u8* lengths;
    u32 n;    // at most 2048
    u32 bits; // at most 15
    HuffmanKind kind = HuffmanKind::Symbols;
};
inline constexpr u32 kHuffmanLiteral = 1u << 15;
inline constexpr u32 kHuffmanNode = 1u << 13;

// The bits an entry takes, and its symbol or node (Symbols).
inline u32 HuffmanBits(u32 e) {
    return sizeof(HuffmanEntry) == 2 ? e >> 12 : e & 0xFF;
}
inline u32 HuffmanValue(u32 e) {
    return sizeof(HuffmanEntry) == 2 ? e & 0xFFF : e >> 16;
}

// Builds the look-up table and tree. A code whose lengths do not form a complete prefix code
// (or exceed 16) gives false. A code of one used symbol is complete with length 1.
bool BuildHuffman(const HuffmanRef& ref);

// Fills the table so that every look-up gives `symbol` and consumes no bits of its code.
void FillHuffman(const HuffmanRef& ref, u16 symbol);

inline constexpr u32 kLhLiteralCodes = 510; // 256 bytes + lengths 3..256
inline constexpr u32 kLhLengthCodes = 19;   // code-length alphabet
inline constexpr u32 kLhMaxPositionCodes = 17 + 1;
inline constexpr u32 kLhSmallCodes = 20; // covers both small alphabets

// State of the -lh4- to -lh7- decoders (about 8 KiB, 5 KiB with UNLHA_SMALL).
struct LhTables {
    u8 cLength[kLhLiteralCodes];
    u8 pLength[kLhSmallCodes];
    HuffmanEntry cLookup[1u << kLookupBits];
    u16 cLeft[kLhLiteralCodes];
    u16 cRight[kLhLiteralCodes];
    HuffmanEntry pLookup[256];
    u16 pLeft[kLhSmallCodes];
    u16 pRight[kLhSmallCodes];
};

inline constexpr u32 kLh1Chars = 256 - 3 + 60 + 1; // 314 literal and length symbols
inline constexpr u32 kLh1Nodes = 2 * kLh1Chars - 1;

// State of the -lh1- adaptive Huffman decoder (about 4.5 KiB).
struct Lh1Tables {
    u16 freq[kLh1Nodes + 1];
    u16 parent[kLh1Nodes + kLh1Chars];
    u16 son[kLh1Nodes];
};

} // namespace unlha::core
