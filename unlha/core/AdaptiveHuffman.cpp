#include "unlha/core/AdaptiveHuffman.h"

namespace unlha::core {
namespace {

constexpr u16 kMaxFreq = 0x8000;

// Upper six bits: how many values share each code length, lengths 3 to 8.
constexpr u8 kGroupCount[6] = {1, 3, 8, 12, 24, 16};

} // namespace

void AdaptiveHuffman::Reset() {
    for (u32 i = 0; i < kLh1Chars; ++i) {
        t_.freq[i] = 1;
        t_.son[i] = static_cast<u16>(i + kLh1Nodes);
        t_.parent[i + kLh1Nodes] = static_cast<u16>(i);
    }
    u32 i = 0;
    for (u32 j = kLh1Chars; j <= kRoot; ++j, i += 2) {
        t_.freq[j] = static_cast<u16>(t_.freq[i] + t_.freq[i + 1]);
        t_.son[j] = static_cast<u16>(i);
        t_.parent[i] = t_.parent[i + 1] = static_cast<u16>(j);
    }
    t_.freq[kLh1Nodes] = 0xFFFF;
    t_.parent[kRoot] = 0;
}

void AdaptiveHuffman::Rebuild() {
    // Collect the leaves with halved counts, then rebuild the inner nodes in order.
    u32 j = 0;
    for (u32 i = 0; i < kLh1Nodes; ++i)
        if (t_.son[i] >= kLh1Nodes) {
            t_.freq[j] = static_cast<u16>((t_.freq[i] + 1) / 2);
            t_.son[j] = t_.son[i];
            ++j;
        }
    u32 i = 0;
    for (j = kLh1Chars; j < kLh1Nodes; i += 2, ++j) {
        u16 f = static_cast<u16>(t_.freq[i] + t_.freq[i + 1]);
        t_.freq[j] = f;
        u32 k = j;
        while (f < t_.freq[k - 1])
            --k;
        for (u32 m = j; m > k; --m) {
            t_.freq[m] = t_.freq[m - 1];
            t_.son[m] = t_.son[m - 1];
        }
        t_.freq[k] = f;
        t_.son[k] = static_cast<u16>(i);
    }
    for (i = 0; i < kLh1Nodes; ++i) {
        u32 k = t_.son[i];
        if (k >= kLh1Nodes)
            t_.parent[k] = static_cast<u16>(i);
        else
            t_.parent[k] = t_.parent[k + 1] = static_cast<u16>(i);
    }
}

void AdaptiveHuffman::Update(u32 symbol) {
    if (t_.freq[kRoot] == kMaxFreq)
        Rebuild();
    u32 c = t_.parent[symbol + kLh1Nodes];
    do {
        u16 k = ++t_.freq[c];
        u32 l = c + 1;
        if (k > t_.freq[l]) {
            while (k > t_.freq[++l]) {
            }
            --l;
            t_.freq[c] = t_.freq[l];
            t_.freq[l] = k;
            u32 i = t_.son[c];
            t_.parent[i] = static_cast<u16>(l);
            if (i < kLh1Nodes)
                t_.parent[i + 1] = static_cast<u16>(l);
            u32 j = t_.son[l];
            t_.son[l] = static_cast<u16>(i);
            t_.parent[j] = static_cast<u16>(c);
            if (j < kLh1Nodes)
                t_.parent[j + 1] = static_cast<u16>(c);
            t_.son[c] = static_cast<u16>(j);
            c = l;
        }
        c = t_.parent[c];
    } while (c != 0);
}

u32 AdaptiveHuffman::Path(u32 symbol, u32& bits) const {
    // Walk from the leaf's position up; a position is its parent's first child (bit 0) or
    // the one after it (bit 1). The bit nearest the leaf ends up lowest.
    u32 code = 0;
    bits = 0;
    u32 pos = t_.parent[symbol + kLh1Nodes];
    while (pos != kRoot) {
        u32 up = t_.parent[pos];
        code |= (pos - t_.son[up]) << bits;
        ++bits;
        pos = up;
    }
    return code;
}

u32 Lh1Distance(BitReader& in) {
    u32 first = in.Get(8);
    u32 value = 0, base = 0;
    for (u32 g = 0; g < 6; ++g) {
        u32 len = g + 3;
        u32 span = static_cast<u32>(kGroupCount[g]) << (8 - len); // byte values in this group
        if (first < base + span) {
            u32 index = (first - base) >> (8 - len);
            u32 upper = value + index;
            u32 low = first;
            for (u32 n = 0; n < len - 2; ++n)
                low = (low << 1) | in.Bit();
            return (upper << 6) | (low & 0x3F);
        }
        base += span;
        value += kGroupCount[g];
    }
    return 0; // not reached: the groups cover all 256 byte values
}

void Lh1DistanceCode(u32 upper, u32& code, u32& length) {
    u32 value = 0, base = 0;
    for (u32 g = 0; g < 6; ++g) {
        u32 len = g + 3;
        if (upper < value + kGroupCount[g]) {
            length = len;
            code = (base >> (8 - len)) + (upper - value);
            return;
        }
        base += static_cast<u32>(kGroupCount[g]) << (8 - len);
        value += kGroupCount[g];
    }
    code = 0;
    length = 0;
}

} // namespace unlha::core
