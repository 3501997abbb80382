#pragma once

#include "unlha/core/BitReader.h"
#include "unlha/core/Huffman.h"
#include "unlha/core/WindowWriter.h"

namespace unlha::core {

// The inner loop of -lh4- to -lh7- for 64-bit hosts and windows with Data(): decodes codes of
// the current block while the input buffer and the window have room for a whole match, with
// the bit reader's state in registers and one refill per code. Leaves the rest (the ends of
// buffers, blocks and the window) to the caller's code-by-code loop.
template <class W>
void LhFastLoop(BitReader& in, const LhTables& t, u32 positionCodes, WindowWriter<W>& out,
                u32& codes, fsize& size) {
    constexpr u32 top = sizeof(uword) * 8 - 1; // the first bit's shift
    const u32 end = out.FastEnd();
    u32 pos = out.Pos();
    BitReader::State s = in.Take();
    // A code takes at most 48 bits (6 bytes), and a refill looks 15 bytes ahead at most.
    const i32 avail = static_cast<i32>(s.end - s.pos) - 16;
    if (pos >= end || avail < 0 || size == 0)
        return;
    u32 n = static_cast<u32>(avail) / 6 + 1;
    if (n > codes)
        n = codes;
    u8* data = out.Data();
    const u32 mask = out.Mask();
    const u16* lookup = t.cLookup;
    const u16* small = t.pLookup;
    fsize left = size;
    u32 done = 0;
    while (done < n && left && pos < end) {
        ++done;
        BitReader::FastRefill(s);
        u32 e = lookup[s.bits >> (top + 1 - kLookupBits)];
        u32 c = e & kHuffmanEntryMask;
        s.bits <<= e >> kHuffmanLengthShift;
        s.count -= e >> kHuffmanLengthShift;
        while (c >= kLhLiteralCodes) {
            c = (s.bits >> top) ? t.cRight[c - kLhLiteralCodes] : t.cLeft[c - kLhLiteralCodes];
            s.bits <<= 1;
            s.count -= 1;
        }
        if (c < 256) {
            data[pos++] = static_cast<u8>(c);
            --left;
            continue;
        }
        u32 length = c - 253;
        e = small[s.bits >> (top - 7)];
        u32 p = e & kHuffmanEntryMask;
        s.bits <<= e >> kHuffmanLengthShift;
        s.count -= e >> kHuffmanLengthShift;
        while (p >= positionCodes) {
            p = (s.bits >> top) ? t.pRight[p - positionCodes] : t.pLeft[p - positionCodes];
            s.bits <<= 1;
            s.count -= 1;
        }
        // p - 1 extra bits after 1 << (p - 1) for p > 1; (bits >> 1) >> top is 0 for none.
        const u32 extra = p > 1 ? p - 1 : 0;
        const u32 distance =
            (1u << extra) + (p != 0) + static_cast<u32>((s.bits >> 1) >> (top - extra));
        s.bits <<= extra;
        s.count -= extra;
        if (length > left)
            length = static_cast<u32>(left);
        const u32 from = (pos - distance) & mask;
        if (from + length + 16 <= mask + 1) {
            WindowWriter<W>::CopyNear(data + pos, data + from, length);
        } else {
            for (u32 i = 0; i < length; ++i)
                data[pos + i] = data[(from + i) & mask];
        }
        pos += length;
        left -= length;
    }
    codes -= done;
    size = left;
    out.SetPos(pos);
    in.Give(s);
}

} // namespace unlha::core
