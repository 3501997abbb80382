#include "Lk7Encoder.h"

#include "CodeLengths.h"
#include "KitBitWriter.h"
#include "MatchFinder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lzhtest {
namespace {

struct Code {
    int symbol; // 0..288
    int lengthBits = 0;
    std::uint32_t lengthExtra = 0;
    int position = 0, positionBits = 0;
    std::uint32_t positionExtra = 0;
};

Code CopyCode(std::size_t length, std::size_t distance) {
    Code c{};
    if (length <= 10) {
        c.symbol = static_cast<int>(length) + 253;
    } else if (length == 514) {
        c.symbol = 288;
    } else {
        for (int s = 264; s < 288; ++s) {
            const int k = (s - 260) / 4;
            const std::size_t first = (static_cast<std::size_t>(4 + (s & 3)) << k) + 3;
            if (length >= first && length < first + (std::size_t{1} << k)) {
                c.symbol = s;
                c.lengthBits = k;
                c.lengthExtra = static_cast<std::uint32_t>(length - first);
                break;
            }
        }
    }
    if (distance <= 4) {
        c.position = static_cast<int>(distance) - 1;
    } else {
        for (int p = 4; p < 32; ++p) {
            const int k = p / 2 - 1;
            const std::size_t first = (static_cast<std::size_t>(2 + (p & 1)) << k) + 1;
            if (distance >= first && distance < first + (std::size_t{1} << k)) {
                c.position = p;
                c.positionBits = k;
                c.positionExtra = static_cast<std::uint32_t>(distance - first);
                break;
            }
        }
    }
    return c;
}

void PutSmall(KitBitWriter& w, const std::vector<int>& len, int countBits, int special) {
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

} // namespace

std::string EncodeLk7(const std::string& data, int blockCodes) {
    std::vector<Code> codes;
    MatchFinder finder(data);
    for (std::size_t pos = 0; pos < data.size();) {
        auto m = finder.Find(pos, 65536, 3, 514, [](std::size_t, std::size_t) { return true; });
        std::size_t n = 1;
        if (m.length) {
            n = m.length;
            codes.push_back(CopyCode(m.length, m.distance));
        } else {
            codes.push_back({static_cast<unsigned char>(data[pos])});
        }
        for (std::size_t i = 0; i < n; ++i)
            finder.Insert(pos + i);
        pos += n;
    }
    // The code-length code: flat, 13 codes of 4 bits and 6 of 5.
    std::vector<int> tLen(19, 4);
    for (int i = 13; i < 19; ++i)
        tLen[static_cast<std::size_t>(i)] = 5;
    const auto tCode = CanonicalCodes(tLen);
    KitBitWriter w;
    for (std::size_t start = 0; start < codes.size();
         start += static_cast<std::size_t>(blockCodes)) {
        const std::size_t end =
            std::min(codes.size(), start + static_cast<std::size_t>(blockCodes));
        std::vector<std::uint64_t> cCount(289), pCount(32);
        for (std::size_t i = start; i < end; ++i) {
            ++cCount[static_cast<std::size_t>(codes[i].symbol)];
            if (codes[i].symbol >= 256)
                ++pCount[static_cast<std::size_t>(codes[i].position)];
        }
        const auto cLen = LimitedLengths(cCount, 16), pLen = LimitedLengths(pCount, 16);
        const auto cCode = CanonicalCodes(cLen), pCode = CanonicalCodes(pLen);
        auto first = [](const std::vector<std::uint64_t>& count) {
            return static_cast<std::uint32_t>(
                std::find_if(count.begin(), count.end(), [](std::uint64_t c) { return c; }) -
                count.begin());
        };
        w.Put(static_cast<std::uint32_t>(end - start), 16);
        PutSmall(w, tLen, 5, 3);
        int used = 289;
        while (used > 0 && cLen[static_cast<std::size_t>(used - 1)] == 0)
            --used;
        if (used == 0) {
            w.Put(0, 9);
            w.Put(first(cCount), 9);
        } else {
            w.Put(static_cast<std::uint32_t>(used), 9);
            for (int i = 0; i < used;) {
                const int l = cLen[static_cast<std::size_t>(i)];
                if (l) {
                    w.Put(tCode[static_cast<std::size_t>(l + 2)],
                          tLen[static_cast<std::size_t>(l + 2)]);
                    ++i;
                    continue;
                }
                int zeros = 0;
                while (i + zeros < used && cLen[static_cast<std::size_t>(i + zeros)] == 0 &&
                       zeros < 531)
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
        std::vector<int> pUsed = pLen;
        while (!pUsed.empty() && pUsed.back() == 0)
            pUsed.pop_back();
        if (pUsed.empty()) {
            w.Put(0, 6);
            w.Put(first(pCount) % 32, 6);
        } else {
            PutSmall(w, pUsed, 6, -1);
        }
        for (std::size_t i = start; i < end; ++i) {
            const Code& c = codes[i];
            const auto s = static_cast<std::size_t>(c.symbol);
            w.Put(cCode[s], cLen[s]);
            if (c.symbol < 256)
                continue;
            w.Put(c.lengthExtra, c.lengthBits);
            const auto p = static_cast<std::size_t>(c.position);
            w.Put(pCode[p], pLen[p]);
            w.Put(c.positionExtra, c.positionBits);
        }
    }
    return w.Finish();
}

} // namespace lzhtest
