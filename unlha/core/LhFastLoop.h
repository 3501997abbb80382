#pragma once

#include "unlha/core/BitReader.h"
#include "unlha/core/Huffman.h"
#include "unlha/core/WindowWriter.h"

namespace unlha::core {

// The inner loop of -lh4- to -lh7- for 64-bit hosts and windows with Data(): decodes codes of
// the current block while the input buffer and the window have room for a whole match, with
// the bit reader's state in registers and one refill per match or pair of literals. Leaves
// the rest (the ends of buffers, blocks, members and the window) to the caller's loop.
template <class W>
void LhFastLoop(BitReader& in, const LhTables& t, u32 positionCodes, WindowWriter<W>& out,
                u32& codes, fsize& size) {
    constexpr u32 top = sizeof(uword) * 8 - 1; // the first bit's shift
    const u32 end = out.FastEnd();
    const u32 start = out.Pos();
    BitReader::State s = in.Take();
    // A pass takes at most 48 bits (6 bytes), and a refill looks 15 bytes ahead at most.
    const i32 avail = static_cast<i32>(s.end - s.pos) - 16;
    if (start >= end || avail < 0 || size < 2 || codes == 0)
        return;
    u32 n = static_cast<u32>(avail) / 6 + 1;
    if (n > codes)
        n = codes;
    // Output ends at `last`, or later than any match from below `end` reaches.
    const u32 room = end - start + 256;
    const u32 last = size < room ? start + static_cast<u32>(size) : end + 256;
    const u32 stop = last - 1 < end ? last - 1 : end; // passes start below: room for two literals
    u8* data = out.Data();
    const u32 mask = out.Mask();
    u32 pos = start;
    u32 left = n; // codes of this run
    while (left && pos < stop) {
        --left;
        BitReader::FastRefill(s);
        u32 e = t.cLookup[s.bits >> (top + 1 - kLookupBits)];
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
            // 40 bits are left: a second literal from the table needs no refill.
            e = t.cLookup[s.bits >> (top + 1 - kLookupBits)];
            if (left && (e & kHuffmanEntryMask) < 256) {
                --left;
                data[pos++] = static_cast<u8>(e);
                s.bits <<= e >> kHuffmanLengthShift;
                s.count -= e >> kHuffmanLengthShift;
            }
            continue;
        }
        u32 length = c - 253;
        e = t.pLookup[s.bits >> (top - 7)];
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
        if (length > last - pos)
            length = last - pos;
        const u32 from = (pos - distance) & mask;
        if (from + length + 16 <= mask + 1) {
            WindowWriter<W>::CopyNear(data + pos, data + from, length);
        } else {
            for (u32 i = 0; i < length; ++i)
                data[pos + i] = data[(from + i) & mask];
        }
        pos += length;
    }
    codes -= n - left;
    size -= pos - start;
    out.SetPos(pos);
    in.Give(s);
}

} // namespace unlha::core
