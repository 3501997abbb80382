// The static-Huffman table builder against canonical codes worked out here: every code of a
// complete set decodes to its symbol through the table and the tree, and a set that is not a
// complete prefix code (or has a length above 16) is refused. Built for the host and, in
// small/, with the stubs' 16-bit entries.
#include "unlha/core/Huffman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace unlha::core;

namespace {

// Lengths of a complete code for `used` of n symbols, none above 16: leaves split at random.
std::vector<u8> CompleteLengths(std::mt19937& rng, u32 n, u32 used) {
    std::vector<u8> leaves{0};
    while (leaves.size() < used) {
        const std::size_t k = rng() % leaves.size();
        if (leaves[k] == 16)
            continue;
        ++leaves[k];
        leaves.push_back(leaves[k]);
    }
    std::vector<u8> lengths(n, 0);
    std::vector<u32> order(n);
    for (u32 i = 0; i < n; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);
    for (u32 i = 0; i < used; ++i)
        lengths[order[i]] = leaves[i];
    return lengths;
}

// Whether the lengths form a code the builder takes: complete, or one symbol of length 1.
bool Complete(const std::vector<u8>& lengths) {
    u64 total = 0;
    u32 used = 0;
    for (u8 l : lengths) {
        if (l > 16)
            return false;
        if (l) {
            total += 1u << (16 - l);
            ++used;
        }
    }
    return total == (1u << 16) || (used == 1 && total == (1u << 15));
}

struct Table {
    std::vector<HuffmanEntry> lookup;
    std::vector<u16> left, right;
    std::vector<u8> lengths;
    u32 bits;
    HuffmanRef Ref() {
        return {lookup.data(),
                left.data(),
                right.data(),
                lengths.data(),
                static_cast<u32>(lengths.size()),
                bits};
    }
};

// Decodes canonical code `code` of `length` bits through the table; the symbol, or -1.
int DecodeCode(const Table& t, u32 code, u32 length) {
    const u32 n = static_cast<u32>(t.lengths.size());
    const u32 index = length <= t.bits ? code << (t.bits - length) : code >> (length - t.bits);
    const u32 e = t.lookup[index];
    u32 v = HuffmanValue(e);
    if (length <= t.bits)
        return HuffmanBits(e) == length ? static_cast<int>(v) : -1;
    if (HuffmanBits(e) != t.bits)
        return -1;
    for (u32 depth = length - t.bits; depth-- > 0;) {
        if (v < n)
            return -1;
        v = (code >> depth) & 1 ? t.right[v - n] : t.left[v - n];
    }
    return v < n ? static_cast<int>(v) : -1;
}

void CheckCodes(Table& t) {
    u32 count[17] = {}, next[17] = {};
    for (u8 l : t.lengths)
        ++count[l];
    count[0] = 0;
    for (u32 l = 1, code = 0; l <= 16; ++l) {
        next[l] = code;
        code = (code + count[l]) << 1;
    }
    for (u32 sym = 0; sym < t.lengths.size(); ++sym) {
        const u32 l = t.lengths[sym];
        if (l) {
            ASSERT_EQ(DecodeCode(t, next[l]++, l), static_cast<int>(sym)) << "length " << l;
        }
    }
}

} // namespace

TEST(HuffmanTable, CompleteCodesDecodeAndOthersAreRefused) {
    const struct {
        u32 n;
        u32 bits;
    } alphabets[] = {{kLhLengthCodes, 8}, {14, 8}, {kLhLiteralCodes, kLookupBits}};
    std::mt19937 rng(17);
    for (const auto& a : alphabets) {
        for (int round = 0; round < 300; ++round) {
            Table t{std::vector<HuffmanEntry>(1u << a.bits),
                    std::vector<u16>(a.n),
                    std::vector<u16>(a.n),
                    {},
                    a.bits};
            const u32 used = 2 + rng() % (a.n - 1);
            t.lengths = CompleteLengths(rng, a.n, used);
            // Some sets are spoiled: a length changed, a symbol added, or one of 17.
            const u32 k = rng() % a.n;
            switch (round % 4) {
            case 1:
                t.lengths[k] = static_cast<u8>(1 + rng() % 16);
                break;
            case 2:
                t.lengths[k] = t.lengths[k] ? 0 : static_cast<u8>(1 + rng() % 16);
                break;
            case 3:
                if (round % 8 == 3)
                    t.lengths[k] = 17;
                break;
            }
            SCOPED_TRACE(testing::Message() << a.n << " symbols, round " << round);
            const bool complete = Complete(t.lengths);
            ASSERT_EQ(BuildHuffman(t.Ref()), complete);
            if (complete)
                CheckCodes(t);
        }
    }
}

TEST(HuffmanTable, ALoneSymbolTakesOneBit) {
    Table t{std::vector<HuffmanEntry>(1u << kLookupBits), std::vector<u16>(kLhLiteralCodes),
            std::vector<u16>(kLhLiteralCodes), std::vector<u8>(kLhLiteralCodes, 0), kLookupBits};
    t.lengths[300] = 1;
    ASSERT_TRUE(BuildHuffman(t.Ref()));
    for (HuffmanEntry e : t.lookup) {
        EXPECT_EQ(HuffmanValue(e), 300u);
        EXPECT_EQ(HuffmanBits(e), 1u);
    }
    t.lengths[300] = 2;
    EXPECT_FALSE(BuildHuffman(t.Ref()));
}
