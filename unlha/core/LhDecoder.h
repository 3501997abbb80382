#pragma once

#include "unlha/core/BitReader.h"
#include "unlha/core/Huffman.h"
#include "unlha/core/LhFastLoop.h"
#include "unlha/core/WindowWriter.h"

namespace unlha::core {

// The -lh4- to -lh7- mappings: copies of 3..256 bytes, distances by powers of two.
struct LhMapping {
    using Tables = LhTables;
    static constexpr u32 kMainCodes = kLhLiteralCodes;
    static constexpr HuffmanKind kPositionKind = HuffmanKind::Positions;
    static u32 Length(u32 c, BitReader&) { return c - 253; }
    static u32 Distance(u32 p, BitReader& in) {
        return p > 1 ? ((1u << (p - 1)) | in.Get(p - 1)) + 1 : p + 1;
    }
};

// Static-Huffman LZSS of the -lh5- family: blocks of codes, each with its own three tables.
// V gives the tables, the main code's size and the length and distance mappings.
template <class V> class LhBlockReader {
public:
    LhBlockReader(BitReader& in, typename V::Tables& t, u32 positionCodes, u32 positionBits)
        : in_(in), t_(t), np_(positionCodes), pbit_(positionBits) {}

    // Reads the next block's tables; false for a corrupt block.
    bool Start(u32& codes) {
        codes = in_.Get(16);
        if (codes == 0)
            return false;
        // Code-length codes: in pLength/pLookup for the moment.
        if (!ReadSmall(kLhLengthCodes, 5, 3, HuffmanKind::Symbols))
            return false;
        if (!ReadMainLengths())
            return false;
        return ReadSmall(np_, pbit_, -1, V::kPositionKind);
    }

    u32 Main() { return Decode(t_.cLookup, t_.cLeft, t_.cRight, V::kMainCodes, kLookupBits); }

    // Copy length for main code c, 256 or more.
    u32 Length(u32 c) { return V::Length(c, in_); }

    // Distance back, 1 or more.
    u32 Distance() {
        if constexpr (sizeof(HuffmanEntry) == 4 && V::kPositionKind == HuffmanKind::Positions) {
            // Position entries carry the distance and the extra bits.
            u32 e = t_.pLookup[in_.Peek(8)];
            if (!(e & kHuffmanNode)) {
                u32 extra = (e >> 8) & 0xFF;
                in_.Skip((e & 0xFF) - extra);
                return (e >> 16) + (extra ? in_.Get(extra) : 0);
            }
            in_.Skip(8);
            const u32 p = Walk(e >> 16, t_.pLeft, t_.pRight, np_);
            return V::Distance(p, in_);
        }
        const u32 p = Small(np_);
        return V::Distance(p, in_);
    }

private:
    HuffmanRef Small(HuffmanKind kind) {
        return {t_.pLookup, t_.pLeft, t_.pRight, t_.pLength, smallN_, 8, kind};
    }
    HuffmanRef Large() {
        return {t_.cLookup, t_.cLeft, t_.cRight, t_.cLength, V::kMainCodes, kLookupBits};
    }

    u32 Small(u32 n) { return Decode(t_.pLookup, t_.pLeft, t_.pRight, n, 8); }

    // A symbol from a table of Symbols.
    u32 Decode(const HuffmanEntry* lookup, const u16* left, const u16* right, u32 n, u32 bits) {
        u32 e = lookup[in_.Peek(bits)];
        in_.Skip(HuffmanBits(e));
        return Walk(HuffmanValue(e), left, right, n);
    }
    // The symbol at or below s, a symbol or node.
    u32 Walk(u32 s, const u16* left, const u16* right, u32 n) {
        while (s >= n) {
            u32 k = s - n;
            s = in_.Bit() ? right[k] : left[k];
        }
        return s;
    }

    // Lengths of a small alphabet: 3-bit values, 7 extended by a run of 1 bits. After the
    // third length of the code-length alphabet, a 2-bit count of zero lengths follows.
    bool ReadSmall(u32 n, u32 countBits, i32 special, HuffmanKind kind) {
        smallN_ = n;
        u32 count = in_.Get(countBits);
        if (count == 0) {
            u32 only = in_.Get(countBits);
            if (only >= n)
                return false;
            for (u32 i = 0; i < n; ++i)
                t_.pLength[i] = 0;
            FillHuffman(Small(kind), static_cast<u16>(only));
            return true;
        }
        if (count > n)
            return false;
        u32 i = 0;
        while (i < count) {
            u32 c = in_.Get(3);
            if (c == 7) {
                while (in_.Bit()) {
                    if (++c > 16)
                        return false;
                }
            }
            t_.pLength[i++] = static_cast<u8>(c);
            if (static_cast<i32>(i) == special) {
                u32 zeros = in_.Get(2);
                while (zeros-- && i < n)
                    t_.pLength[i++] = 0;
            }
        }
        while (i < n)
            t_.pLength[i++] = 0;
        return BuildHuffman(Small(kind));
    }

    bool ReadMainLengths() {
        constexpr u32 nc = V::kMainCodes;
        u32 count = in_.Get(9);
        if (count == 0) {
            u32 only = in_.Get(9);
            if (only >= nc)
                return false;
            for (u32 i = 0; i < nc; ++i)
                t_.cLength[i] = 0;
            FillHuffman(Large(), static_cast<u16>(only));
            return true;
        }
        if (count > nc)
            return false;
        u32 i = 0;
        while (i < count) {
            u32 c = Small(kLhLengthCodes);
            if (c > 2) {
                t_.cLength[i++] = static_cast<u8>(c - 2);
                continue;
            }
            u32 zeros = c == 0 ? 1 : c == 1 ? in_.Get(4) + 3 : in_.Get(9) + 20;
            if (zeros > count - i)
                return false;
            __builtin_memset(t_.cLength + i, 0, zeros);
            i += zeros;
        }
        __builtin_memset(t_.cLength + i, 0, nc - i);
        return BuildHuffman(Large());
    }

    BitReader& in_;
    typename V::Tables& t_;
    u32 np_;
    u32 pbit_;
    u32 smallN_ = 0;
};

template <class W>
Status DecodeLh(BitReader& in, fsize size, LhTables& t, W& window, u32 positionCodes,
                u32 positionBits) {
    WindowWriter<W> out(window, 1u << (positionCodes - 1));
    out.Fill(' ');
    LhBlockReader<LhMapping> block(in, t, positionCodes, positionBits);
    u32 codes = 0;
    while (size) {
        if (codes == 0 && !block.Start(codes))
            return in.Failed() ? Status::Truncated : Status::CorruptData;
        if constexpr (BitReader::kRefillBits >= 48 && sizeof(HuffmanEntry) == 4 &&
                      requires { window.Data(); }) {
            LhFastLoop(in, t, positionCodes, out, codes, size);
            if (codes == 0 || size == 0)
                continue;
        }
        --codes;
        if constexpr (BitReader::kRefillBits >= 48)
            in.Refill(); // enough for a literal, or a length and its distance
        u32 c = block.Main();
        if (c < 256) {
            if (!out.Literal(static_cast<u8>(c)))
                return Status::WriteError;
            --size;
        } else {
            u32 length = block.Length(c);
            u32 distance = block.Distance();
            if (length > size)
                length = static_cast<u32>(size);
            if (!out.Copy(distance, length))
                return Status::WriteError;
            size -= length;
        }
        if (in.Overrun() > 4)
            return in.Failed() ? Status::Truncated : Status::CorruptData;
    }
    if (in.Failed())
        return Status::Truncated;
    return out.Finish() ? Status::Ok : Status::WriteError;
}

} // namespace unlha::core
