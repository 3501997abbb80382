#pragma once

#include "unlha/core/Config.h"
#include "unlha/core/Types.h"

namespace unlha::core {

// A canonical Huffman code as the static-Huffman methods use it: codes are given out by
// increasing length, and by symbol order within one length. A look-up of `bits` bits gives the
// symbol directly for short codes and a tree node (>= n) for longer ones; node k's children
// are left[k - n] and right[k - n]. With `withLengths` (n at most 2048, bits at most 15), a
// look-up entry e holds the symbol or node in e & kHuffmanEntryMask and the bits it takes
// (the code's length, or `bits` for a node) in e >> kHuffmanLengthShift.
struct HuffmanRef {
    u16* lookup;
    u16* left;
    u16* right;
    const u8* lengths;
    u32 n;
    u32 bits;
    bool withLengths = false;
};
inline constexpr u32 kHuffmanLengthShift = 12;
inline constexpr u32 kHuffmanEntryMask = (1u << kHuffmanLengthShift) - 1;

// Builds the look-up table and tree. A code whose lengths do not form a complete prefix code
// (or exceed 16) gives false. A code of one used symbol is complete with length 1.
bool BuildHuffman(const HuffmanRef& ref);

// Fills the table so that every look-up gives `symbol` and consumes no bits.
void FillHuffman(const HuffmanRef& ref, u16 symbol);

inline constexpr u32 kLhLiteralCodes = 510; // 256 bytes + lengths 3..256
inline constexpr u32 kLhLengthCodes = 19;   // code-length alphabet
inline constexpr u32 kLhMaxPositionCodes = 17 + 1;
inline constexpr u32 kLhSmallCodes = 20; // covers both small alphabets

// State of the -lh4- to -lh7- decoders (about 14 KiB, 8 KiB with UNLHA_SMALL).
struct LhTables {
    u8 cLength[kLhLiteralCodes];
    u8 pLength[kLhSmallCodes];
    u16 cLookup[1u << kLookupBits];
    u16 cLeft[kLhLiteralCodes];
    u16 cRight[kLhLiteralCodes];
    u16 pLookup[256];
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
