#include "Encoders.h"

#include "CodeLengths.h"
#include "LhTableWriter.h"

#include "unlha/core/AdaptiveHuffman.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace lzhtest {
namespace {

struct Match {
    std::size_t distance = 0, length = 0;
};

// Longest match within `window` bytes back (brute force; test data is small). `history`
// holds virtual bytes before the data (a method's initial ring contents), indexed from the end.
Match Longest(const std::string& data, std::size_t pos, std::size_t window, std::size_t minLen,
              std::size_t maxLen, const std::string& before = "") {
    Match best;
    auto at = [&](long i) -> int {
        if (i >= 0)
            return static_cast<unsigned char>(data[static_cast<std::size_t>(i)]);
        long b = static_cast<long>(before.size()) + i;
        return b >= 0 ? static_cast<unsigned char>(before[static_cast<std::size_t>(b)]) : -1;
    };
    for (std::size_t d = 1; d <= window; ++d) {
        std::size_t len = 0;
        while (len < maxLen && pos + len < data.size() &&
               at(static_cast<long>(pos + len) - static_cast<long>(d)) ==
                   static_cast<unsigned char>(data[pos + len]))
            ++len;
        if (len > best.length) {
            best.length = len;
            best.distance = d;
        }
    }
    if (best.length < minLen)
        best.length = 0;
    return best;
}

std::string Lz5Ring() {
    std::string r(4096, '\0');
    for (int i = 0; i < 4096; ++i) {
        int v;
        if (i < 13 * 256)
            v = i / 13;
        else if (i < 13 * 256 + 256)
            v = i - 13 * 256;
        else if (i < 13 * 256 + 512)
            v = 255 - (i - 13 * 256 - 256);
        else if (i < 13 * 256 + 640)
            v = 0;
        else if (i < 4096 - 18)
            v = ' ';
        else
            v = 0;
        r[i] = static_cast<char>(v);
    }
    return r;
}

// Huffman code lengths for the counts, at most 16 (counts are halved until they fit). All zero
// for one used symbol.
std::vector<int> FittedLengths(const std::vector<std::uint64_t>& counts) {
    const std::size_t n = counts.size();
    for (int shift = 0;; ++shift) {
        std::vector<std::uint64_t> weight;
        std::vector<int> parent;
        std::vector<std::size_t> leaf(n, SIZE_MAX);
        for (std::size_t s = 0; s < n; ++s) {
            if (counts[s]) {
                leaf[s] = weight.size();
                weight.push_back(std::max<std::uint64_t>(1, counts[s] >> shift));
                parent.push_back(-1);
            }
        }
        std::vector<int> len(n, 0);
        if (weight.size() < 2)
            return len;
        std::vector<std::size_t> open(weight.size());
        for (std::size_t i = 0; i < open.size(); ++i)
            open[i] = i;
        while (open.size() > 1) {
            std::sort(open.begin(), open.end(),
                      [&](std::size_t a, std::size_t b) { return weight[a] > weight[b]; });
            std::size_t a = open.back();
            open.pop_back();
            std::size_t b = open.back();
            open.pop_back();
            parent[a] = parent[b] = static_cast<int>(weight.size());
            weight.push_back(weight[a] + weight[b]);
            parent.push_back(-1);
            open.push_back(weight.size() - 1);
        }
        int longest = 0;
        for (std::size_t s = 0; s < n; ++s) {
            if (leaf[s] == SIZE_MAX)
                continue;
            for (int p = parent[leaf[s]]; p >= 0; p = parent[static_cast<std::size_t>(p)])
                ++len[s];
            longest = std::max(longest, len[s]);
        }
        if (longest <= 16)
            return len;
    }
}

} // namespace

std::string EncodeLzs(const std::string& data) {
    KitBitWriter w;
    const std::string before(2048, ' ');
    std::size_t pos = 0;
    while (pos < data.size()) {
        Match m = Longest(data, pos, 2048 - 17, 2, 17, before);
        if (m.length) {
            std::uint32_t ringPos =
                static_cast<std::uint32_t>((2048 - 17 + pos - m.distance) & 2047);
            w.Put(0, 1);
            w.Put(ringPos, 11);
            w.Put(static_cast<std::uint32_t>(m.length - 2), 4);
            pos += m.length;
        } else {
            w.Put(1, 1);
            w.Put(static_cast<unsigned char>(data[pos++]), 8);
        }
    }
    return w.Finish();
}

std::string EncodeLz5(const std::string& data) {
    const std::string ring = Lz5Ring();
    // The bytes before the start, nearest last: the ring as it stands at position 4078.
    std::string before = ring.substr(4096 - 18) + ring.substr(0, 4096 - 18);
    std::string out, group;
    unsigned flags = 0;
    int items = 0;
    std::size_t pos = 0;
    auto flush = [&] {
        out += static_cast<char>(flags);
        out += group;
        group.clear();
        flags = 0;
        items = 0;
    };
    while (pos < data.size()) {
        Match m = Longest(data, pos, 4096 - 18, 3, 18, before);
        if (m.length) {
            unsigned ringPos = static_cast<unsigned>((4096 - 18 + pos - m.distance) & 4095);
            group += static_cast<char>(ringPos & 0xFF);
            group += static_cast<char>(((ringPos >> 4) & 0xF0) | (m.length - 3));
            pos += m.length;
        } else {
            flags |= 1u << items;
            group += data[pos++];
        }
        if (++items == 8)
            flush();
    }
    if (items)
        flush();
    return out;
}

std::string EncodeLh1(const std::string& data) {
    using namespace unlha::core;
    auto tables = std::make_unique<Lh1Tables>();
    AdaptiveHuffman tree(*tables);
    tree.Reset();
    KitBitWriter w;
    const std::string before(4096, ' ');
    auto symbol = [&](std::uint32_t s) {
        std::uint32_t bits = 0;
        std::uint32_t code = tree.Path(s, bits);
        w.Put(code, static_cast<int>(bits));
        tree.Update(s);
    };
    std::size_t pos = 0;
    while (pos < data.size()) {
        Match m = Longest(data, pos, 4096, 3, 60, before);
        if (m.length) {
            symbol(static_cast<std::uint32_t>(m.length + 253));
            std::uint32_t v = static_cast<std::uint32_t>(m.distance - 1);
            std::uint32_t code = 0, len = 0;
            Lh1DistanceCode(v >> 6, code, len);
            w.Put(code, static_cast<int>(len));
            w.Put(v & 0x3F, 6);
            pos += m.length;
        } else {
            symbol(static_cast<unsigned char>(data[pos++]));
        }
    }
    return w.Finish();
}

std::string EncodeStaticHuffman(const std::string& data, int dictionaryBits, int positionCodes,
                                int positionBits, int blockCodes) {
    // Items first: literals and (length, distance) pairs.
    struct Item {
        int code;
        std::uint32_t distance;
    };
    std::vector<Item> items;
    const std::size_t window = (std::size_t{1} << dictionaryBits) - 1;
    std::size_t pos = 0;
    while (pos < data.size()) {
        Match m = Longest(data, pos, window < 8192 ? window : 8192, 3, 256);
        if (m.length) {
            items.push_back(
                {static_cast<int>(m.length - 3 + 256), static_cast<std::uint32_t>(m.distance - 1)});
            pos += m.length;
        } else {
            items.push_back({static_cast<unsigned char>(data[pos++]), 0});
        }
    }
    const auto cLen = FlatLengths(510);
    const auto cCode = CanonicalCodes(cLen);
    const auto tLen = FlatLengths(19);
    const auto tCode = CanonicalCodes(tLen);
    const auto pLen = FlatLengths(positionCodes);
    const auto pCode = CanonicalCodes(pLen);
    KitBitWriter w;
    for (std::size_t start = 0; start < items.size(); start += blockCodes) {
        std::size_t end = std::min(items.size(), start + static_cast<std::size_t>(blockCodes));
        w.Put(static_cast<std::uint32_t>(end - start), 16);
        PutSmallLengths(w, tLen, 5, 3);
        w.Put(510, 9);
        for (int l : cLen)
            w.Put(tCode[l + 2], tLen[l + 2]);
        PutSmallLengths(w, pLen, positionBits, -1);
        for (std::size_t i = start; i < end; ++i) {
            const Item& it = items[i];
            w.Put(cCode[it.code], cLen[it.code]);
            if (it.code < 256)
                continue;
            std::uint32_t v = it.distance;
            int sym = 0;
            while ((v >> sym) != 0)
                ++sym;
            w.Put(pCode[sym], pLen[sym]);
            if (sym > 1)
                w.Put(v - (1u << (sym - 1)), sym - 1);
        }
    }
    return w.Finish();
}

std::string EncodeStaticHuffmanCodes(const std::vector<LhCode>& codes, int positionCodes,
                                     int positionBits, int blockCodes) {
    auto positionOf = [](unsigned distance) {
        int p = 0;
        while (((distance - 1) >> p) != 0)
            ++p;
        return p;
    };
    const auto tLen = FlatLengths(19);
    const auto tCode = CanonicalCodes(tLen);
    KitBitWriter w;
    for (std::size_t start = 0; start < codes.size(); start += blockCodes) {
        std::size_t end = std::min(codes.size(), start + static_cast<std::size_t>(blockCodes));
        std::vector<std::uint64_t> cCount(510), pCount(positionCodes);
        for (std::size_t i = start; i < end; ++i) {
            const LhCode& c = codes[i];
            ++cCount[c.length ? c.length - 3 + 256 : c.literal];
            if (c.length)
                ++pCount[positionOf(c.distance)];
        }
        const auto cLen = FittedLengths(cCount);
        const auto pLen = FittedLengths(pCount);
        const auto cCode = CanonicalCodes(cLen);
        const auto pCode = CanonicalCodes(pLen);
        w.Put(static_cast<std::uint32_t>(end - start), 16);
        PutSmallLengths(w, tLen, 5, 3);
        PutMainLengths(w, cLen, cCount, tLen, tCode);
        PutPositionLengths(w, pLen, pCount, positionBits);
        for (std::size_t i = start; i < end; ++i) {
            const LhCode& c = codes[i];
            const int sym = c.length ? c.length - 3 + 256 : c.literal;
            w.Put(cCode[sym], cLen[sym]);
            if (!c.length)
                continue;
            const int p = positionOf(c.distance);
            w.Put(pCode[p], pLen[p]);
            if (p > 1)
                w.Put(c.distance - 1 - (1u << (p - 1)), p - 1);
        }
    }
    return w.Finish();
}

} // namespace lzhtest
