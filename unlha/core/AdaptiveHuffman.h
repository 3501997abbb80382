#pragma once

#include "unlha/core/BitReader.h"
#include "unlha/core/Huffman.h"

namespace unlha::core {

// The adaptive Huffman tree of -lh1-: leaves kLh1Nodes.. are the symbols, node counts are
// kept in increasing order, and a count of 0x8000 at the root halves every count.
class AdaptiveHuffman {
public:
    explicit AdaptiveHuffman(Lh1Tables& t) : t_(t) {}

    void Reset();
    u32 Decode(BitReader& in) {
        u32 c = t_.son[kRoot];
        while (c < kLh1Nodes)
            c = t_.son[c + in.Bit()];
        c -= kLh1Nodes;
        Update(c);
        return c;
    }
    // The path from the root to `symbol`'s leaf, as bits (first bit highest); for encoders.
    u32 Path(u32 symbol, u32& bits) const;
    void Update(u32 symbol);

private:
    static constexpr u32 kRoot = kLh1Nodes - 1;
    void Rebuild();
    Lh1Tables& t_;
};

// Distance minus one: a fixed code for its upper six bits, then the lower six bits.
u32 Lh1Distance(BitReader& in);
// The fixed code of the upper six bits (0..63): code bits and their count (3..8).
void Lh1DistanceCode(u32 upper, u32& code, u32& length);

} // namespace unlha::core
