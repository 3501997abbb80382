#pragma once

#include "unlha/core/BitReader.h"
#include "unlha/core/Huffman.h"
#include "unlha/core/WindowWriter.h"

namespace unlha::core {

// The inner loop of -lh4- to -lh7- for 64-bit hosts (32-bit table entries) and windows with
// Data(): decodes codes of the current block while the input buffer, the window and the member
// have room for a whole match, with the bit reader's state in registers and one refill per
// match or pair of literals. Leaves the rest (the ends of buffers, blocks, members and the
// window) to the caller's loop.
template <class W>
void LhFastLoop(BitReader& in, const LhTables& t, u32 positionCodes, WindowWriter<W>& out,
                u32& codes, fsize& size) {
    constexpr u32 top = sizeof(uword) * 8 - 1; // the first bit's shift
    constexpr u32 index = top + 1 - kLookupBits;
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
    // Passes start below `stop`: a match from there ends within the member and the window.
    const u32 stop = size - 256 < end - start ? start + static_cast<u32>(size - 256) : end;
    u8* const data = out.Data();
    const u32 mask = out.Mask();
    const HuffmanEntry* const lookup = t.cLookup;
    u32 pos = start;
    u32 left = n; // codes of this run
    auto take = [&s](u32 bits) {
        s.bits <<= bits & 63;
        s.count -= bits;
    };
    BitReader::FastRefill(s);
    // The next code's entry; valid while 16 or more bits are held.
    u32 e = lookup[s.bits >> index];
    while (left >= 2 && pos < stop) {
        if (e & kHuffmanLiteral) [[likely]] {
            // A table code takes 12 bits at most: a second one needs no refill.
            data[pos] = static_cast<u8>(e >> 16);
            take(e & 0xFF);
            e = lookup[s.bits >> index];
            if (e & kHuffmanLiteral) {
                data[pos + 1] = static_cast<u8>(e >> 16);
                take(e & 0xFF);
                e = lookup[s.bits >> index];
                ++pos;
                --left;
            }
            ++pos;
            --left;
            BitReader::FastRefill(s);
            continue;
        }
        --left;
        u32 c = e >> 16;
        take(e & 0xFF);
        if (c >= kLhLiteralCodes) [[unlikely]] {
            do {
                c = (s.bits >> top) ? t.cRight[c - kLhLiteralCodes] : t.cLeft[c - kLhLiteralCodes];
                take(1);
            } while (c >= kLhLiteralCodes);
            if (c < 256) {
                data[pos++] = static_cast<u8>(c);
                BitReader::FastRefill(s);
                e = lookup[s.bits >> index];
                continue;
            }
        }
        const u32 length = c - 253;
        u32 distance;
        const u32 p = t.pLookup[s.bits >> (top - 7)];
        if (!(p & kHuffmanNode)) [[likely]] {
            // The code and its extra bits in one: (e >> 14) + the extra bits.
            const u32 total = p & 0xFF;
            const u32 extra = (p >> 8) & 31;
            distance = (p >> kHuffmanPositionShift) +
                       (static_cast<u32>(s.bits >> ((64 - total) & 63)) & ((1u << extra) - 1));
            take(total);
        } else {
            take(8);
            u32 k = p >> kHuffmanPositionShift;
            while (k >= positionCodes) {
                k = (s.bits >> top) ? t.pRight[k - positionCodes] : t.pLeft[k - positionCodes];
                take(1);
            }
            const u32 extra = k > 1 ? k - 1 : 0;
            distance = (1u << extra) + (k != 0) + static_cast<u32>((s.bits >> 1) >> (top - extra));
            take(extra);
        }
        const u32 from = (pos - distance) & mask;
        if (from + length + 16 <= mask + 1) [[likely]] {
            u8* to = data + pos;
            const u8* src = data + from;
            if (distance >= 16) [[likely]] {
                u32 i = 0;
                do {
                    __builtin_memcpy(to + i, src + i, 16);
                    i += 16;
                } while (i < length);
            } else {
                WindowWriter<W>::CopyNear(to, src, length);
            }
        } else {
            for (u32 i = 0; i < length; ++i)
                data[pos + i] = data[(from + i) & mask];
        }
        pos += length;
        BitReader::FastRefill(s);
        e = lookup[s.bits >> index];
    }
    codes -= n - left;
    size -= pos - start;
    out.SetPos(pos);
    in.Give(s);
}

} // namespace unlha::core
