#include "Lk7Encoder.h"

#include "CodeLengths.h"
#include "LhTableWriter.h"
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
    const auto tLen = FlatLengths(19);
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
        w.Put(static_cast<std::uint32_t>(end - start), 16);
        PutSmallLengths(w, tLen, 5, 3);
        PutMainLengths(w, cLen, cCount, tLen, tCode);
        PutPositionLengths(w, pLen, pCount, 6);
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
