#include "PmEncoders.h"

#include "CodeLengths.h"
#include "KitBitWriter.h"
#include "MatchFinder.h"
#include "unlha/core/Pm1Decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace lzhtest {
namespace {

// The decoders' move-to-front list, with each byte's position.
class Recency {
public:
    Recency() {
        int k = 0;
        for (auto [lo, hi] :
             {std::pair{0x20, 0x80}, {0x00, 0x20}, {0xA0, 0xE0}, {0x80, 0xA0}, {0xE0, 0x100}})
            for (int v = lo; v < hi; ++v)
                order_[static_cast<std::size_t>(k++)] = static_cast<std::uint8_t>(v);
    }
    int PositionOf(std::uint8_t b) const {
        return static_cast<int>(std::find(order_.begin(), order_.end(), b) - order_.begin());
    }
    void Touch(std::uint8_t b) {
        auto it = std::find(order_.begin(), order_.end(), b);
        std::rotate(order_.begin(), it, it + 1);
    }

private:
    std::array<std::uint8_t, 256> order_{};
};

struct Item {
    int literal = -1; // recency position, or -1 for a copy
    std::size_t length = 0, distance = 0;
};

// -pm2- --------------------------------------------------------------------------------------

constexpr int kLitBase[8] = {0, 8, 16, 32, 64, 96, 128, 192};
constexpr int kLitBits[8] = {3, 3, 4, 5, 5, 5, 6, 6};
constexpr int kLenBase[5] = {17, 25, 33, 65, 129};
constexpr int kLenBits[5] = {3, 3, 5, 6, 7};

int LiteralClass2(int k) {
    int s = 7;
    while (kLitBase[s] > k)
        --s;
    return s;
}
int LengthSymbol2(std::size_t length, std::size_t back) {
    if (length == 256 && back == 0)
        return 28;
    if (length <= 16)
        return static_cast<int>(length) + 6;
    int c = 4;
    while (kLenBase[c] > static_cast<int>(length))
        --c;
    return 23 + c;
}
int DistanceClass2(std::size_t back) {
    if (back < 64)
        return 0;
    int n = 6;
    while ((std::size_t{1} << (n + 1)) <= back)
        ++n;
    return n - 5;
}

struct Pm2Region {
    std::size_t end; // one past its last item
    bool symbols;    // a symbol table starts it
    int classes;     // K of its distance block, 0 when none is read
};

void PutSymbolTable(KitBitWriter& w, const std::vector<std::uint64_t>& count,
                    std::vector<int>& len) {
    int used = 0, top = -1;
    for (int s = 0; s < 29; ++s)
        if (count[static_cast<std::size_t>(s)]) {
            ++used;
            top = s;
        }
    len = LimitedLengths(count, 16);
    if (used <= 1) {
        w.Put(static_cast<std::uint32_t>(top + 1), 5);
        w.Put(0, 3);
        return;
    }
    int least = 99, most = 0;
    for (int l : len)
        if (l) {
            least = std::min(least, l);
            most = std::max(most, l);
        }
    int width = 0;
    while ((1 << width) <= most - least + 1)
        ++width;
    w.Put(static_cast<std::uint32_t>(top + 1), 5);
    w.Put(static_cast<std::uint32_t>(least), 3);
    w.Put(static_cast<std::uint32_t>(width), 3);
    for (int s = 0; s <= top; ++s) {
        const int l = len[static_cast<std::size_t>(s)];
        w.Put(l ? static_cast<std::uint32_t>(l - least + 1) : 0, width);
    }
}

void PutClassTable(KitBitWriter& w, const std::vector<std::uint64_t>& count, int k,
                   std::vector<int>& len) {
    len = LimitedLengths(count, 7);
    int used = 0;
    for (int c = 0; c < k; ++c)
        used += count[static_cast<std::size_t>(c)] != 0;
    for (int c = 0; c < k; ++c) {
        int l = len[static_cast<std::size_t>(c)];
        if (used == 1 && count[static_cast<std::size_t>(c)])
            l = 3; // one class: read with no bits whatever its length
        w.Put(static_cast<std::uint32_t>(l), 3);
    }
}

} // namespace

std::string EncodePm2(const std::string& data, int keepEvery) {
    // Parse, with the output count after each item.
    std::vector<Item> items;
    std::vector<std::size_t> after;
    {
        MatchFinder finder(data);
        Recency recent;
        std::size_t pos = 0;
        while (pos < data.size()) {
            auto m = finder.Find(pos, 8192, 2, 256,
                                 [](std::size_t d, std::size_t n) { return n > 2 || d <= 64; });
            Item it;
            std::size_t n = 1;
            if (m.length) {
                it.length = n = m.length;
                it.distance = m.distance;
            } else {
                it.literal = recent.PositionOf(static_cast<std::uint8_t>(data[pos]));
            }
            for (std::size_t i = 0; i < n; ++i) {
                recent.Touch(static_cast<std::uint8_t>(data[pos + i]));
                finder.Insert(pos + i);
            }
            pos += n;
            items.push_back(it);
            after.push_back(pos);
        }
    }
    // Regions between the update points, each with the tables it is read with.
    std::vector<Pm2Region> regions;
    {
        std::size_t point = 1024;
        int index = 0;
        bool symbols = true;
        int classes = 5;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (after[i] >= point && after[i] < data.size()) {
                regions.push_back({i + 1, symbols, classes});
                if (point < 4096) {
                    symbols = false;
                    classes = point == 1024 ? 6 : 7;
                } else {
                    ++index;
                    const bool keep = keepEvery > 0 && index % keepEvery == 0;
                    symbols = !keep;
                    classes = !keep || point == 4096 ? 8 : 0;
                }
                point = point < 4096 ? point * 2 : point + 4096;
            }
        }
        regions.push_back({items.size(), symbols, classes});
    }
    // Counts over the stretch each table serves.
    auto symbolOf = [](const Item& it) {
        return it.literal >= 0 ? LiteralClass2(it.literal)
                               : LengthSymbol2(it.length, it.distance - 1);
    };
    KitBitWriter w;
    if (data.empty())
        return w.Finish();
    w.Put(1, 1);
    std::vector<int> sLen, cLen;
    std::vector<std::uint32_t> sCode, cCode;
    bool needsClasses = false;
    std::size_t start = 0;
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const Pm2Region& region = regions[r];
        if (region.symbols) {
            std::size_t stop = region.end;
            for (std::size_t q = r + 1; q < regions.size() && !regions[q].symbols; ++q)
                stop = regions[q].end;
            std::vector<std::uint64_t> count(29);
            for (std::size_t i = start; i < stop; ++i)
                ++count[static_cast<std::size_t>(symbolOf(items[i]))];
            PutSymbolTable(w, count, sLen);
            sCode = CanonicalCodes(sLen);
            int top = 28;
            while (top > 0 && !count[static_cast<std::size_t>(top)])
                --top;
            const int used = static_cast<int>(
                std::count_if(count.begin(), count.end(), [](std::uint64_t c) { return c; }));
            needsClasses = top + 1 >= 10 && !(used <= 1 && top == 28);
            if (used <= 1)
                std::fill(sLen.begin(), sLen.end(), 0);
        }
        if (region.classes && needsClasses) {
            std::size_t stop = region.end;
            for (std::size_t q = r + 1; q < regions.size() && !regions[q].classes; ++q)
                stop = regions[q].end;
            std::vector<std::uint64_t> count(8);
            for (std::size_t i = start; i < stop; ++i) {
                const int s = symbolOf(items[i]);
                if (s >= 9 && s <= 27)
                    ++count[static_cast<std::size_t>(DistanceClass2(items[i].distance - 1))];
            }
            PutClassTable(w, count, region.classes, cLen);
            cCode = CanonicalCodes(cLen);
            if (std::count_if(count.begin(), count.end(), [](std::uint64_t c) { return c; }) <= 1)
                std::fill(cLen.begin(), cLen.end(), 0);
        }
        for (std::size_t i = start; i < region.end; ++i) {
            const Item& it = items[i];
            const int s = symbolOf(it);
            if (sLen[static_cast<std::size_t>(s)])
                w.Put(sCode[static_cast<std::size_t>(s)], sLen[static_cast<std::size_t>(s)]);
            if (s < 8) {
                w.Put(static_cast<std::uint32_t>(it.literal - kLitBase[s]), kLitBits[s]);
                continue;
            }
            const int c = s - 8;
            if (c >= 15 && c < 20)
                w.Put(static_cast<std::uint32_t>(it.length) - kLenBase[c - 15], kLenBits[c - 15]);
            const std::size_t back = it.distance - 1;
            if (c == 0) {
                w.Put(static_cast<std::uint32_t>(back), 6);
            } else if (c < 20) {
                const int k = DistanceClass2(back);
                if (cLen[static_cast<std::size_t>(k)])
                    w.Put(cCode[static_cast<std::size_t>(k)], cLen[static_cast<std::size_t>(k)]);
                const int bits = k == 0 ? 6 : k + 5;
                w.Put(static_cast<std::uint32_t>(back - (k == 0 ? 0 : std::size_t{1} << bits)),
                      bits);
            }
        }
        start = region.end;
        // The flag of the next update point, where one may carry a symbol table.
        if (r + 1 < regions.size()) {
            if (r + 1 >= 3) // points 4096 and later
                w.Put(regions[r + 1].symbols ? 1 : 0, 1);
        }
    }
    return w.Finish();
}

// -pm1- --------------------------------------------------------------------------------------

namespace {

constexpr int kLit1Base[6] = {0, 16, 32, 64, 128, 192};
constexpr int kLit1Bits[6] = {4, 4, 5, 6, 6, 6};

int LiteralClass1(int k) {
    int c = 5;
    while (kLit1Base[c] > k)
        --c;
    return c;
}

// The kind and distance field of a copy at output count p, or kind -1 when none can send it.
struct Kind {
    int kind = -1, base = 0, width = 0;
};
Kind KindFor(std::size_t p, std::size_t d, std::size_t length) {
    auto width = [p](std::size_t base, int cap) {
        int w = 8;
        while (w < cap && p >= base + (std::size_t{1} << w))
            ++w;
        return w;
    };
    if (d >= p)
        return {};
    if (length == 2) {
        if (d < 64)
            return {0, 0, 6};
        if (p >= 64 && d < 320)
            return {1, 64, 8};
        return {};
    }
    if (length < 3 || length > 244)
        return {};
    if (d < 64)
        return {2, 0, 6};
    if (d < 576) {
        const int w = width(64, 9);
        return d < 64 + (std::size_t{1} << w) ? Kind{3, 64, w} : Kind{};
    }
    if (d < 2624) {
        const int w = width(576, 11);
        return p >= 576 && d < 576 + (std::size_t{1} << w) ? Kind{4, 576, w} : Kind{};
    }
    const int w = width(2624, 13);
    return p >= 2624 && d < 2624 + (std::size_t{1} << w) ? Kind{5, 2624, w} : Kind{};
}

void PutKind(KitBitWriter& w, std::size_t p, int kind) {
    if (p < 64) {
        w.Put(kind == 2 ? 1 : 0, 1);
    } else if (p < 576) {
        static const int code[4] = {0, 1, 3, 2}; // kind -> code
        w.Put(static_cast<std::uint32_t>(code[kind]), 2);
    } else {
        switch (kind) {
        case 0:
            w.Put(0, 3);
            break;
        case 1:
            w.Put(1, 3);
            break;
        case 4:
            w.Put(1, 2);
            break;
        case 3:
            w.Put(2, 2);
            break;
        case 5:
            w.Put(6, 3);
            break;
        default:
            w.Put(p < 2624 ? 3 : 7, p < 2624 ? 2 : 3);
            break;
        }
    }
}

void PutRunLength(KitBitWriter& w, int n) {
    if (n <= 3) {
        w.Put(static_cast<std::uint32_t>(n - 1), 2);
    } else if (n <= 10) {
        w.Put(3, 2);
        w.Put(static_cast<std::uint32_t>(n - 4), 3);
    } else if (n <= 24) {
        w.Put(0x1F, 5);
        w.Put(static_cast<std::uint32_t>(n - 11), 4);
    } else if (n <= 88) {
        w.Put(0x1FE, 9);
        w.Put(static_cast<std::uint32_t>(n - 25), 6);
    } else {
        w.Put(0x1FF, 9);
        w.Put(static_cast<std::uint32_t>(n - 89), 7);
    }
}

void PutLength(KitBitWriter& w, std::size_t l) {
    const auto v = static_cast<std::uint32_t>(l);
    if (l <= 5) {
        w.Put(v - 3, 2);
    } else if (l <= 10) {
        w.Put(3, 2);
        w.Put(v - 6, 3);
    } else if (l <= 14) {
        w.Put(0x1D, 5);
        w.Put(v - 11, 2);
    } else if (l <= 22) {
        w.Put(0x1E, 5);
        w.Put(v - 15, 3);
    } else if (l <= 84) {
        w.Put(0x1F, 5);
        w.Put(v - 23, 6);
    } else if (l <= 116) {
        w.Put(0x7FE, 11);
        w.Put(v - 85, 5);
    } else {
        w.Put(0x7FF, 11);
        w.Put(v - 117, 7);
    }
}

} // namespace

std::string EncodePm1(const std::string& data, int tree, int maxDistance) {
    std::vector<Item> items;
    std::vector<std::size_t> before;
    std::vector<std::uint64_t> classCount(6);
    {
        MatchFinder finder(data);
        Recency recent;
        std::size_t pos = 0;
        while (pos < data.size()) {
            auto m = finder.Find(
                pos, static_cast<std::size_t>(maxDistance), 2, 244,
                [pos](std::size_t d, std::size_t n) { return KindFor(pos, d - 1, n).kind >= 0; });
            Item it;
            std::size_t n = 1;
            if (m.length) {
                it.length = n = m.length;
                it.distance = m.distance;
            } else {
                it.literal = recent.PositionOf(static_cast<std::uint8_t>(data[pos]));
                ++classCount[static_cast<std::size_t>(LiteralClass1(it.literal))];
            }
            before.push_back(pos);
            for (std::size_t i = 0; i < n; ++i) {
                recent.Touch(static_cast<std::uint8_t>(data[pos + i]));
                finder.Insert(pos + i);
            }
            pos += n;
            items.push_back(it);
        }
    }
    // A tree that codes every class used; the cheapest unless one was asked for.
    auto cost = [&](int t) -> std::uint64_t {
        std::uint64_t bits = 0;
        for (int c = 0; c < 6; ++c) {
            if (!classCount[static_cast<std::size_t>(c)])
                continue;
            const int len = t == 31                        ? (c == 0 ? 0 : -1)
                            : unlha::core::kPm1Trees[t][c] ? unlha::core::kPm1Trees[t][c] >> 5
                                                           : -1;
            if (len < 0)
                return UINT64_MAX;
            bits += classCount[static_cast<std::size_t>(c)] * static_cast<std::uint64_t>(len);
        }
        return bits;
    };
    if (tree < 0 || tree > 31 || cost(tree) == UINT64_MAX) {
        tree = 0;
        for (int t = 1; t < 32; ++t)
            if (cost(t) < cost(tree))
                tree = t;
    }
    KitBitWriter w;
    if (data.empty())
        return w.Finish();
    w.Put(static_cast<std::uint32_t>(tree), 5);
    auto putCopy = [&](std::size_t i) {
        const Item& it = items[i];
        const std::size_t p = before[i];
        const Kind k = KindFor(p, it.distance - 1, it.length);
        PutKind(w, p, k.kind);
        if (k.kind >= 2)
            PutLength(w, it.length);
        w.Put(static_cast<std::uint32_t>(it.distance - 1 - static_cast<std::size_t>(k.base)),
              k.width);
    };
    for (std::size_t i = 0; i < items.size();) {
        if (items[i].literal < 0) {
            w.Put(0, 1);
            putCopy(i++);
            continue;
        }
        std::size_t n = 0;
        while (i + n < items.size() && items[i + n].literal >= 0 && n < 216)
            ++n;
        w.Put(1, 1);
        PutRunLength(w, static_cast<int>(n));
        for (std::size_t j = i; j < i + n; ++j) {
            const int k = items[j].literal, c = LiteralClass1(k);
            if (tree != 31) {
                const unsigned e = unlha::core::kPm1Trees[tree][c];
                w.Put(e & 31, static_cast<int>(e >> 5));
            }
            w.Put(static_cast<std::uint32_t>(k - kLit1Base[c]), kLit1Bits[c]);
        }
        i += n;
        if (n < 216 && i < items.size())
            putCopy(i++);
    }
    return w.Finish();
}

} // namespace lzhtest
