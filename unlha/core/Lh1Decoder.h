#pragma once

#include "unlha/core/AdaptiveHuffman.h"
#include "unlha/core/BitReader.h"
#include "unlha/core/WindowWriter.h"

namespace unlha::core {

// -lh1-: 4 KiB LZSS, literals and lengths (3..60) in an adaptive Huffman code, the upper six
// bits of a distance in a fixed code and the lower six bits as they are.
template <class W> Status DecodeLh1(BitReader& in, fsize size, Lh1Tables& t, W& window) {
    WindowWriter<W> out(window, 4096);
    out.Fill(' ');
    AdaptiveHuffman code(t);
    code.Reset();
    while (size) {
        u32 c = code.Decode(in);
        if (c < 256) {
            if (!out.Literal(static_cast<u8>(c)))
                return Status::WriteError;
            --size;
        } else {
            u32 length = c - 253;
            u32 distance = Lh1Distance(in) + 1;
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
