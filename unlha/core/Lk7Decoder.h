#pragma once

#include "unlha/core/BitReader.h"
#include "unlha/core/Huffman.h"
#include "unlha/core/LhDecoder.h"
#include "unlha/core/WindowWriter.h"

namespace unlha::core {

inline constexpr u32 kLk7MainCodes = 289;    // 256 bytes + 33 length codes
inline constexpr u32 kLk7PositionCodes = 32; // paired distance buckets
inline constexpr u32 kLk7SmallCodes = 32;    // the position and code-length alphabets

// State of LHARK's decoder (about 8 KiB, 4 KiB with UNLHA_SMALL).
struct Lk7Tables {
    u8 cLength[kLk7MainCodes];
    u8 pLength[kLk7SmallCodes];
    HuffmanEntry cLookup[1u << kLookupBits];
    u16 cLeft[kLk7MainCodes];
    u16 cRight[kLk7MainCodes];
    HuffmanEntry pLookup[256];
    u16 pLeft[kLk7SmallCodes];
    u16 pRight[kLk7SmallCodes];
};

// LHARK's mappings on the -lh5- family's blocks: 289 main codes, 32 position codes in a 6-bit
// count, and lengths and distances that take extra bits.
struct Lk7Mapping {
    using Tables = Lk7Tables;
    static constexpr u32 kMainCodes = kLk7MainCodes;
    static constexpr HuffmanKind kPositionKind = HuffmanKind::Symbols;
    static u32 Length(u32 c, BitReader& in) {
        if (c < 264)
            return c - 253;
        if (c == 288)
            return 514;
        const u32 k = (c - 260) / 4;
        return ((4 + (c & 3)) << k) + 3 + in.Get(k);
    }
    static u32 Distance(u32 p, BitReader& in) {
        if (p < 4)
            return p + 1;
        const u32 k = p / 2 - 1;
        return ((2 + (p & 1)) << k) + 1 + in.Get(k);
    }
};

// The inner loop for 64-bit hosts (32-bit table entries) and windows with Data(): commands of
// the current block while the input buffer, the window and the member have room for a whole
// copy, with the bit reader's state in registers and one refill per command. Leaves the rest
// to the caller's loop.
template <class W>
void Lk7FastRun(BitReader& in, const Lk7Tables& t, WindowWriter<W>& out, u32& codes, fsize& size) {
    constexpr u32 kLongest = 514, kSpare = 16; // a copy writes up to 15 bytes past its end
    BitReader::State s = in.Take();
    // A command takes at most 52 bits (7 bytes); a refill reads 8 bytes.
    const i32 avail = static_cast<i32>(s.end - s.pos) - 16;
    const u32 windowSize = out.Mask() + 1, start = out.Pos();
    if (avail < 0 || size <= kLongest || codes == 0 || windowSize < 65536 + kLongest + kSpare ||
        start + kLongest + kSpare >= windowSize)
        return;
    u32 left = static_cast<u32>(avail) / 7 + 1;
    if (left > codes)
        left = codes;
    u8* const data = out.Data();
    u8* o = data + start;
    const u32 room = windowSize - kLongest - kSpare - start;
    u8* const stop = size - kLongest < room ? o + (size - kLongest) : o + room;
    const u8* in8 = s.pos;
    u64 bits = s.bits;
    u32 count = s.count;
    const u32 n = left;
    auto take = [&](u32 k) {
        bits <<= k;
        count -= k;
    };
    auto refill = [&] {
        u64 v;
        __builtin_memcpy(&v, in8, 8);
        bits |= __builtin_bswap64(v) >> count;
        in8 += (63 - count) >> 3;
        count |= 56;
    };
    auto field = [&](u32 k) { // k of 1..16 bits
        const u32 v = static_cast<u32>(bits >> (64 - k));
        take(k);
        return v;
    };
    while (left && o < stop) {
        --left;
        refill();
        u32 e = t.cLookup[bits >> (64 - kLookupBits)];
        u32 c = e >> 16;
        take(e & 0xFF);
        while (c >= kLk7MainCodes)
            c = field(1) ? t.cRight[c - kLk7MainCodes] : t.cLeft[c - kLk7MainCodes];
        if (c < 256) {
            *o++ = static_cast<u8>(c);
            continue;
        }
        u32 length = c - 253;
        if (c == 288) {
            length = kLongest;
        } else if (c >= 264) {
            const u32 k = (c - 260) / 4;
            length = ((4 + (c & 3)) << k) + 3 + field(k);
        }
        e = t.pLookup[bits >> 56];
        u32 p = e >> 16;
        take(e & 0xFF);
        while (p >= kLk7PositionCodes)
            p = field(1) ? t.pRight[p - kLk7PositionCodes] : t.pLeft[p - kLk7PositionCodes];
        u32 distance = p + 1;
        if (p >= 4) {
            const u32 k = p / 2 - 1;
            distance = ((2 + (p & 1)) << k) + 1 + field(k);
        }
        if (distance <= static_cast<usize>(o - data) && distance >= 16) [[likely]] {
            const u8* src = o - distance;
            for (u32 i = 0; i < length; i += 16)
                __builtin_memcpy(o + i, src + i, 16);
        } else if (distance <= static_cast<usize>(o - data)) {
            WindowWriter<W>::CopyNear(o, o - distance, length);
        } else {
            // From around the window's end.
            const u32 mask = out.Mask();
            const u32 from = (static_cast<u32>(o - data) - distance) & mask;
            for (u32 i = 0; i < length; ++i)
                o[i] = data[(from + i) & mask];
        }
        o += length;
    }
    codes -= n - left;
    const u32 pos = static_cast<u32>(o - data);
    size -= pos - start;
    out.SetPos(pos);
    s.pos = in8;
    s.bits = bits;
    s.count = count;
    in.Give(s);
}

// LHARK's own method, stored under "-lh7-" (we call it -lk7-): a 64 KiB window of spaces at
// first, copies of 3..514 bytes.
template <class W> Status DecodeLk7(BitReader& in, fsize size, Lk7Tables& t, W& window) {
    WindowWriter<W> out(window, 65536);
    out.Fill(' ');
    LhBlockReader<Lk7Mapping> block(in, t, kLk7PositionCodes, 6);
    u32 codes = 0;
    while (size) {
        if (codes == 0 && !block.Start(codes))
            return in.Failed() ? Status::Truncated : Status::CorruptData;
        if constexpr (BitReader::kRefillBits >= 48 && sizeof(HuffmanEntry) == 4 &&
                      requires { window.Data(); }) {
            Lk7FastRun(in, t, out, codes, size);
            if (codes == 0 || size == 0)
                continue;
        }
        --codes;
        in.Refill();
        const u32 c = block.Main();
        if (c < 256) {
            if (!out.Literal(static_cast<u8>(c)))
                return Status::WriteError;
            --size;
        } else {
            u32 length = block.Length(c);
            const u32 distance = block.Distance();
            if (length > size)
                length = static_cast<u32>(size);
            if (!out.Copy(distance, length))
                return Status::WriteError;
            size -= length;
        }
        if (in.BitsPastEnd())
            return in.Failed() ? Status::Truncated : Status::CorruptData;
    }
    if (in.Failed())
        return Status::Truncated;
    return out.Finish() ? Status::Ok : Status::WriteError;
}

} // namespace unlha::core
