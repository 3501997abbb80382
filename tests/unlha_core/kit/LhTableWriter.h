#pragma once

#include "KitBitWriter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lzhtest {

// The code-length tables of the -lh5- family's blocks, as the test encoders write them.

// A small alphabet's lengths: 3-bit values, 7 and up as 7 and a run of 1 bits. After length
// number `special` a 2-bit count of zero lengths follows (always 0 here).
inline void PutSmallLengths(KitBitWriter& w, const std::vector<int>& len, int countBits,
                            int special) {
    w.Put(static_cast<std::uint32_t>(len.size()), countBits);
    for (std::size_t i = 0; i < len.size(); ++i) {
        const int c = len[i];
        if (c < 7) {
            w.Put(static_cast<std::uint32_t>(c), 3);
        } else {
            w.Put(7, 3);
            for (int k = 7; k < c; ++k)
                w.Put(1, 1);
            w.Put(0, 1);
        }
        if (static_cast<int>(i) + 1 == special)
            w.Put(0, 2);
    }
}

// The first symbol counted, for a table of one used symbol (a count of 0 and the symbol).
inline std::uint32_t FirstCounted(const std::vector<std::uint64_t>& count) {
    return static_cast<std::uint32_t>(
        std::find_if(count.begin(), count.end(), [](std::uint64_t c) { return c; }) -
        count.begin());
}

// The main code's lengths up to the last used one in the code-length code (tLen, tCode), with
// runs of unused symbols; no lengths at all as the short form of the one symbol counted.
inline void PutMainLengths(KitBitWriter& w, const std::vector<int>& cLen,
                           const std::vector<std::uint64_t>& cCount, const std::vector<int>& tLen,
                           const std::vector<std::uint32_t>& tCode) {
    int used = static_cast<int>(cLen.size());
    while (used > 0 && cLen[static_cast<std::size_t>(used - 1)] == 0)
        --used;
    if (used == 0) {
        w.Put(0, 9);
        w.Put(FirstCounted(cCount), 9);
        return;
    }
    w.Put(static_cast<std::uint32_t>(used), 9);
    for (int i = 0; i < used;) {
        const int l = cLen[static_cast<std::size_t>(i)];
        if (l) {
            w.Put(tCode[static_cast<std::size_t>(l + 2)], tLen[static_cast<std::size_t>(l + 2)]);
            ++i;
            continue;
        }
        int zeros = 0;
        while (i + zeros < used && cLen[static_cast<std::size_t>(i + zeros)] == 0 && zeros < 531)
            ++zeros;
        if (zeros >= 20) {
            w.Put(tCode[2], tLen[2]);
            w.Put(static_cast<std::uint32_t>(zeros - 20), 9);
        } else if (zeros >= 3) {
            zeros = std::min(zeros, 18);
            w.Put(tCode[1], tLen[1]);
            w.Put(static_cast<std::uint32_t>(zeros - 3), 4);
        } else {
            zeros = 1;
            w.Put(tCode[0], tLen[0]);
        }
        i += zeros;
    }
}

// The position code's lengths up to the last used one in a `countBits` count; none used as
// the short form of the first symbol counted (symbol 0 when none is).
inline void PutPositionLengths(KitBitWriter& w, const std::vector<int>& pLen,
                               const std::vector<std::uint64_t>& pCount, int countBits) {
    std::vector<int> used = pLen;
    while (!used.empty() && used.back() == 0)
        used.pop_back();
    if (used.empty()) {
        w.Put(0, countBits);
        w.Put(FirstCounted(pCount) % static_cast<std::uint32_t>(pCount.size()), countBits);
    } else {
        PutSmallLengths(w, used, countBits, -1);
    }
}

} // namespace lzhtest
