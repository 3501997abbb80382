#include "unlha/core/Huffman.h"

namespace unlha::core {
namespace {

constexpr bool kWide = sizeof(HuffmanEntry) == 4;
constexpr HuffmanEntry kEmpty = static_cast<HuffmanEntry>(~0u);

// Sets `count` entries (a power of two), a word at a time where `to` is a word's multiple.
void Fill(HuffmanEntry* to, u32 entry, u32 count) {
    if constexpr (kWide) {
        // 16 bytes at a time on the host.
        if (count >= 4) {
            const u32 four[4] = {entry, entry, entry, entry};
            for (u32 k = 0; k < count; k += 4)
                __builtin_memcpy(to + k, four, sizeof four);
            return;
        }
    }
    constexpr u32 perWord = sizeof(uword) / sizeof(HuffmanEntry);
    if (count < perWord) {
        for (u32 k = 0; k < count; ++k)
            to[k] = static_cast<HuffmanEntry>(entry);
        return;
    }
    const uword word = entry * (~uword(0) / kEmpty); // 0x...00010001 or 0x0000000100000001
    for (u32 k = 0; k < count; k += perWord)
        __builtin_memcpy(to + k, &word, sizeof word);
}

// The entry of a symbol whose code takes `length` bits.
u32 Leaf(const HuffmanRef& ref, u32 symbol, u32 length) {
    if constexpr (!kWide) {
        return symbol | length << 12;
    } else if (ref.kind == HuffmanKind::Positions) {
        const u32 extra = symbol > 1 ? symbol - 1 : 0;
        const u32 base = symbol > 1 ? (1u << extra) + 1 : symbol + 1;
        return (length + extra) | extra << 8 | base << 16;
    } else {
        return length | symbol << 16 | (symbol < 256 ? kHuffmanLiteral : 0);
    }
}

// The table entry of tree node `node` (numbered from n).
u32 Node(const HuffmanRef& ref, u32 node) {
    if constexpr (!kWide)
        return node | ref.bits << 12;
    else if (ref.kind == HuffmanKind::Positions)
        return ref.bits | kHuffmanNode | node << 16;
    else
        return ref.bits | node << 16;
}

// The node a table entry leads to (numbered from 0), or -1 for a symbol's entry.
i32 NodeOf(const HuffmanRef& ref, u32 e) {
    u32 v = HuffmanValue(e);
    if constexpr (kWide) {
        if (ref.kind == HuffmanKind::Positions)
            v = e & kHuffmanNode ? v : 0;
    }
    return v >= ref.n ? static_cast<i32>(v - ref.n) : -1;
}

// With 32-bit entries (the host), true when lengths[i..i+7] are all zero and inside n: most
// blocks leave most symbols unused.
bool EightUnused(const HuffmanRef& ref, u32 i) {
    if constexpr (!kWide)
        return false;
    u64 w = 1;
    if (i + 8 <= ref.n)
        __builtin_memcpy(&w, ref.lengths + i, 8);
    return w == 0;
}

// Adds symbol `sym`, whose code c is longer than the table's bits, through the tree, making
// nodes as needed; false where it would overlap another code or run out of nodes.
[[gnu::always_inline]] inline bool AddLong(const HuffmanRef& ref, u32 sym, u32 len, u32 c,
                                           u32& nodes) {
    const u32 bits = ref.bits;
    HuffmanEntry& first = ref.lookup[c >> (len - bits)];
    if (first == kEmpty) {
        if (nodes >= ref.n)
            return false;
        ref.left[nodes] = ref.right[nodes] = 0xFFFF;
        first = static_cast<HuffmanEntry>(Node(ref, ref.n + nodes++));
    }
    i32 node = NodeOf(ref, first);
    if (node < 0)
        return false;
    for (u32 depth = len - bits - 1;; --depth) {
        u16* slot = ((c >> depth) & 1) ? &ref.right[node] : &ref.left[node];
        if (depth == 0) {
            if (*slot != 0xFFFF)
                return false;
            *slot = static_cast<u16>(sym);
            return true;
        }
        if (*slot == 0xFFFF) {
            if (nodes >= ref.n)
                return false;
            ref.left[nodes] = ref.right[nodes] = 0xFFFF;
            *slot = static_cast<u16>(ref.n + nodes++);
        } else if (*slot < ref.n) {
            return false;
        }
        node = *slot - ref.n;
    }
}

} // namespace

void FillHuffman(const HuffmanRef& ref, u16 symbol) {
    Fill(ref.lookup, Leaf(ref, symbol, 0), 1u << ref.bits);
}

bool BuildHuffman(const HuffmanRef& ref) {
    u32 count[32] = {};
    u32 used = 0;
    // On the host, without branches, and the used symbols in order as well.
    [[maybe_unused]] u16 usedList[kWide ? 2048 : 1];
    [[maybe_unused]] bool tooLong = false;
    for (u32 i = 0; i < ref.n; ++i) {
        if (EightUnused(ref, i)) {
            i += 7;
            continue;
        }
        const u32 len = ref.lengths[i];
        if constexpr (kWide) {
            tooLong |= len > 16;
            ++count[len & 31];
            usedList[used] = static_cast<u16>(i);
            used += len != 0;
        } else {
            if (len > 16)
                return false;
            if (len) {
                ++count[len];
                ++used;
            }
        }
    }
    if (tooLong)
        return false;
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
    if (used == 1) {
        // A lone symbol of length 1: let the unused half decode to it too.
        u32 lone = 0;
        while (!ref.lengths[lone])
            ++lone;
        Fill(ref.lookup, Leaf(ref, lone, 1), tableSize);
        return true;
    }
    // The short codes fill the table up to the first long code's prefix; only the rest
    // leads into the tree.
    const u32 longStart = bits < 16 ? next[bits + 1] >> 1 : tableSize;
    for (u32 i = longStart; i < tableSize; ++i)
        ref.lookup[i] = kEmpty;
    u32 nodes = 0; // tree nodes given out, numbered n + k
#ifdef UNLHA_SMALL
    for (u32 sym = 0; sym < ref.n; ++sym) {
        u32 len = ref.lengths[sym];
        if (!len)
            continue;
        u32 c = next[len]++;
        if (len <= bits)
            Fill(ref.lookup + (c << (bits - len)), Leaf(ref, sym, len), 1u << (bits - len));
        else if (!AddLong(ref, sym, len, c, nodes))
            return false;
    }
#else
    // The symbols by length, then by symbol (their codes' order).
    u16 sorted[2048];
    u32 at[17];
    for (u32 l = 1, k = 0; l <= 16; ++l) {
        at[l] = k;
        k += count[l];
    }
    for (u32 k = 0; k < used; ++k) {
        const u32 sym = usedList[k];
        sorted[at[ref.lengths[sym]]++] = static_cast<u16>(sym);
    }
    // Codes of one length fill equal spans, one after the other from entry 0.
    const u16* from = sorted;
    HuffmanEntry* to = ref.lookup;
    for (u32 len = 1; len <= 16; ++len) {
        const u16* const groupEnd = from + count[len];
        if (len > bits) {
            for (u32 c = next[len]; from < groupEnd; ++from, ++c) {
                if (!AddLong(ref, *from, len, c, nodes))
                    return false;
            }
            continue;
        }
        const u32 span = 1u << (bits - len);
        for (; from < groupEnd; ++from, to += span)
            Fill(to, Leaf(ref, *from, len), span);
    }
#endif
    return true;
}

} // namespace unlha::core
