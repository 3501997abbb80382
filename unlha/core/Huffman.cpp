#include "unlha/core/Huffman.h"

namespace unlha::core {
namespace {

// Sets `count` entries (a power of two), a word at a time where `to` is a word's multiple.
void Fill(u16* to, u16 entry, u32 count) {
    constexpr u32 perWord = sizeof(uword) / 2;
    if (count < perWord) {
        for (u32 k = 0; k < count; ++k)
            to[k] = entry;
        return;
    }
    const uword word = entry * (~uword(0) / 0xFFFF); // 0x...00010001
    for (u32 k = 0; k < count; k += perWord)
        __builtin_memcpy(to + k, &word, sizeof word);
}

} // namespace

void FillHuffman(const HuffmanRef& ref, u16 symbol) {
    Fill(ref.lookup, symbol, 1u << ref.bits);
}

bool BuildHuffman(const HuffmanRef& ref) {
    u32 count[17] = {};
    u32 used = 0;
    for (u32 i = 0; i < ref.n; ++i) {
        u8 len = ref.lengths[i];
        if (len > 16)
            return false;
        if (len) {
            ++count[len];
            ++used;
        }
    }
    if (used == 0)
        return false;
    // Codes of length l start at next[l]; the sum must fill the code space exactly.
    u32 next[18];
    u32 code = 0;
    for (u32 l = 1; l <= 16; ++l) {
        next[l] = code;
        code = (code + count[l]) << 1;
    }
    u32 total = 0;
    for (u32 l = 1; l <= 16; ++l)
        total += count[l] << (16 - l);
    if (total != (1u << 16) && !(used == 1 && total == (1u << 15)))
        return false;

    const u32 bits = ref.bits;
    const u32 tableSize = 1u << bits;
    const u32 mask = ref.withLengths ? kHuffmanEntryMask : 0xFFFF;
    const u32 lengthBit = ref.withLengths ? 1u << kHuffmanLengthShift : 0;
    if (used == 1) {
        // A lone symbol of length 1: let the unused half decode to it too.
        u32 lone = 0;
        while (!ref.lengths[lone])
            ++lone;
        Fill(ref.lookup, static_cast<u16>(lone | lengthBit), tableSize);
        return true;
    }
    // The short codes fill the table up to the first long code's prefix; only the rest
    // leads into the tree.
    const u32 longStart = bits < 16 ? next[bits + 1] >> 1 : tableSize;
    for (u32 i = longStart; i < tableSize; ++i)
        ref.lookup[i] = 0xFFFF;
    u32 nodes = 0; // tree nodes given out, numbered n + k
    for (u32 sym = 0; sym < ref.n; ++sym) {
        u32 len = ref.lengths[sym];
        if (!len)
            continue;
        u32 c = next[len]++;
        if (len <= bits) {
            u32 first = c << (bits - len);
            u32 span = 1u << (bits - len);
            Fill(ref.lookup + first, static_cast<u16>(sym | lengthBit * len), span);
            continue;
        }
        // Walk from the table entry through the tree, making nodes as needed.
        u16* slot = &ref.lookup[c >> (len - bits)];
        for (u32 depth = len - bits; depth > 0; --depth) {
            if (*slot == 0xFFFF) {
                if (nodes >= ref.n)
                    return false;
                ref.left[nodes] = 0xFFFF;
                ref.right[nodes] = 0xFFFF;
                u32 mark = depth == len - bits && ref.withLengths ? bits << kHuffmanLengthShift : 0;
                *slot = static_cast<u16>((ref.n + nodes++) | mark);
            } else if ((*slot & mask) < ref.n) {
                return false;
            }
            u32 node = (*slot & mask) - ref.n;
            slot = ((c >> (depth - 1)) & 1) ? &ref.right[node] : &ref.left[node];
        }
        if (*slot != 0xFFFF)
            return false;
        *slot = static_cast<u16>(sym);
    }
    return true;
}

} // namespace unlha::core
