#pragma once

#include "unlha/core/BitReader.h"
#include "unlha/core/Huffman.h"
#include "unlha/core/WindowWriter.h"

namespace unlha::core {

// The inner loop of -lh4- to -lh7- for 64-bit hosts (32-bit table entries) and windows with
// Data(): decodes codes of the current block while the input buffer, the window and the member
// have room for a whole match, with the bit reader's state in registers and one refill per
// match or pair of literals. Leaves the rest (the ends of buffers, blocks, members and the
// window) to the caller's loop. kNearStart: passes start within the method's reach of the
// window's start, where matches may come from around its end; otherwise beyond it.
template <bool kNearStart, class W>
[[gnu::always_inline]] inline void LhFastRun(BitReader& in, const LhTables& t, u32 positionCodes,
                                             WindowWriter<W>& out, u32& codes, fsize& size) {
    constexpr u32 top = 63; // the first bit's shift
    constexpr u32 index = 64 - kLookupBits;
    const u32 start = out.Pos();
    const u32 end = out.FastEnd();
    BitReader::State s = in.Take();
    // A code takes at most 48 bits (6 bytes), and a refill looks 15 bytes ahead at most.
    const i32 avail = static_cast<i32>(s.end - s.pos) - 16;
    if (start >= end || avail < 0 || size <= 256 || codes < 2)
        return;
    u32 n = static_cast<u32>(avail) / 6 + 1;
    if (n > codes)
        n = codes;
    u8* const data = out.Data();
    u8* o = data + start;
    // Passes start below `stop`: a match from there ends within the member and the window.
    u8* stop = size - 256 < end - start ? o + (size - 256) : data + end;
    if constexpr (kNearStart) {
        const u32 reach = 1u << (positionCodes - 1);
        if (data + reach < stop)
            stop = data + reach;
    }
    const u8* in8 = s.pos;
    u64 bits = s.bits;
    // Only the low byte of `count` counts: taking an entry subtracts all of it.
    u32 count = s.count;
    u32 left = n; // codes of this run
    auto take = [&](u32 e) {
        bits <<= e & 63;
        count -= e;
    };
    // At least 56 bits; moves in8 no further than the bits taken since the last refill.
    auto refill = [&] {
        u64 v;
        __builtin_memcpy(&v, in8, 8);
        bits |= __builtin_bswap64(v) >> (count & 63);
        in8 += (~count & 63) >> 3;
        count |= 56;
    };
    refill();
    // The next code's entry; valid while kLookupBits or more bits are held.
    u32 e = t.cLookup[bits >> index];
    while (left >= 2 && o < stop) {
        if (e & kHuffmanLiteral) [[likely]] {
            // A table code takes kLookupBits at most: a second one needs no refill.
            o[0] = static_cast<u8>(e >> 16);
            take(e);
            e = t.cLookup[bits >> index];
            if (e & kHuffmanLiteral) {
                o[1] = static_cast<u8>(e >> 16);
                take(e);
                e = t.cLookup[bits >> index];
                ++o;
                --left;
            }
            ++o;
            --left;
            refill();
            continue;
        }
        --left;
        u32 c = e >> 16;
        take(e);
        if (c >= kLhLiteralCodes) [[unlikely]] {
            do {
                c = (bits >> top) ? t.cRight[c - kLhLiteralCodes] : t.cLeft[c - kLhLiteralCodes];
                take(1);
            } while (c >= kLhLiteralCodes);
            if (c < 256) {
                *o++ = static_cast<u8>(c);
                refill();
                e = t.cLookup[bits >> index];
                continue;
            }
        }
        const u32 length = c - 253;
        u32 distance;
        const u32 p = t.pLookup[bits >> (top - 7)];
        if (!(p & kHuffmanNode)) [[likely]] {
            // The code and its extra bits in one: (p >> 16) + the extra bits.
            const u32 extra = (p >> 8) & 0xFF;
            distance =
                (p >> 16) + (static_cast<u32>(bits >> ((64 - p) & 63)) & ((1u << extra) - 1));
            take(p);
        } else {
            take(8);
            u32 k = p >> 16;
            while (k >= positionCodes) {
                k = (bits >> top) ? t.pRight[k - positionCodes] : t.pLeft[k - positionCodes];
                take(1);
            }
            const u32 extra = k > 1 ? k - 1 : 0;
            distance = (1u << extra) + (k != 0) + static_cast<u32>((bits >> 1) >> (top - extra));
            take(extra);
        }
        if (!kNearStart || distance <= static_cast<usize>(o - data)) [[likely]] {
            const u8* src = o - distance;
            if (distance >= 16) [[likely]] {
                // Most matches are 32 bytes or shorter.
                __builtin_memcpy(o, src, 16);
                __builtin_memcpy(o + 16, src + 16, 16);
                for (u32 i = 32; i < length; i += 16)
                    __builtin_memcpy(o + i, src + i, 16);
            } else {
                WindowWriter<W>::CopyNear(o, src, length);
            }
        } else {
            // From around the window's end.
            const u32 mask = out.Mask();
            const u32 from = (static_cast<u32>(o - data) - distance) & mask;
            for (u32 i = 0; i < length; ++i)
                o[i] = data[(from + i) & mask];
        }
        o += length;
        if (static_cast<u8>(count) >= kLookupBits) [[likely]] {
            // The next look-up need not wait for the refill.
            e = t.cLookup[bits >> index];
            refill();
        } else {
            refill();
            e = t.cLookup[bits >> index];
        }
    }
    codes -= n - left;
    const u32 pos = static_cast<u32>(o - data);
    size -= pos - start;
    out.SetPos(pos);
    s.pos = in8;
    s.bits = bits;
    s.count = count & 0xFF;
    in.Give(s);
}

#if defined(__x86_64__)
// With BMI2, shifts by a variable take any register and leave the flags alone.
template <bool kNearStart, class W>
__attribute__((target("bmi2"))) void LhFastRunBmi2(BitReader& in, const LhTables& t,
                                                   u32 positionCodes, WindowWriter<W>& out,
                                                   u32& codes, fsize& size) {
    LhFastRun<kNearStart>(in, t, positionCodes, out, codes, size);
}
#endif

template <bool kNearStart, class W>
void LhFastRunAny(BitReader& in, const LhTables& t, u32 positionCodes, WindowWriter<W>& out,
                  u32& codes, fsize& size) {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("bmi2"))
        return LhFastRunBmi2<kNearStart>(in, t, positionCodes, out, codes, size);
#endif
    LhFastRun<kNearStart>(in, t, positionCodes, out, codes, size);
}

template <class W>
void LhFastLoop(BitReader& in, const LhTables& t, u32 positionCodes, WindowWriter<W>& out,
                u32& codes, fsize& size) {
    const u32 reach = 1u << (positionCodes - 1);
    if (out.Pos() < reach) {
        LhFastRunAny<true>(in, t, positionCodes, out, codes, size);
        if (out.Pos() < reach)
            return;
    }
    LhFastRunAny<false>(in, t, positionCodes, out, codes, size);
}

} // namespace unlha::core
