#pragma once

#include "unlha/core/BitReader.h"
#include "unlha/core/WindowWriter.h"

namespace unlha::core {

// Positions in LArc streams are absolute indexes into a ring of `ring` bytes whose writing
// starts at `start`; converted here to distances back.
inline u32 LarcDistance(fsize written, u32 start, u32 ring, u32 position) {
    u32 here = static_cast<u32>((written + start) & (ring - 1));
    u32 d = (here - position) & (ring - 1);
    return d == 0 ? ring : d;
}

// -lzs-: a 2 KiB ring of blanks at first; a 1 bit then a literal byte, or a 0 bit, an 11-bit
// position and a 4-bit length (2..17).
template <class W> Status DecodeLzs(BitReader& in, fsize size, W& window) {
    constexpr u32 kRing = 2048, kStart = kRing - 17;
    WindowWriter<W> out(window, kRing);
    out.Fill(' ');
    fsize written = 0;
    while (written < size) {
        if (in.Bit()) {
            if (!out.Literal(static_cast<u8>(in.Get(8))))
                return Status::WriteError;
            ++written;
        } else {
            u32 position = in.Get(11);
            u32 length = in.Get(4) + 2;
            if (length > size - written)
                length = static_cast<u32>(size - written);
            if (!out.Copy(LarcDistance(written, kStart, kRing, position), length))
                return Status::WriteError;
            written += length;
        }
        if (in.Overrun() > 4)
            return in.Failed() ? Status::Truncated : Status::CorruptData;
    }
    if (in.Failed())
        return Status::Truncated;
    return out.Finish() ? Status::Ok : Status::WriteError;
}

// Fills window byte i with the -lz5- ring's start contents at i mod 4096.
template <class W> void FillLz5Ring(W& window) {
    u32 size = window.Size();
    for (u32 i = 0; i < size; ++i) {
        u32 r = i & 4095;
        u8 v;
        if (r < 13 * 256)
            v = static_cast<u8>(r / 13);
        else if (r < 13 * 256 + 256)
            v = static_cast<u8>(r - 13 * 256);
        else if (r < 13 * 256 + 512)
            v = static_cast<u8>(255 - (r - 13 * 256 - 256));
        else if (r < 13 * 256 + 512 + 128)
            v = 0;
        else if (r < 4096 - 18)
            v = ' ';
        else
            v = 0;
        window.Put(i, v);
    }
}

// -lz5-: a 4 KiB ring; a flag byte (low bit first) for each eight items, a literal byte or
// two bytes holding a 12-bit position and a 4-bit length (3..18).
template <class W> Status DecodeLz5(BitReader& in, fsize size, W& window) {
    constexpr u32 kRing = 4096, kStart = kRing - 18;
    FillLz5Ring(window);
    WindowWriter<W> out(window, kRing);
    out.Seek(kStart);
    fsize written = 0;
    u32 flags = 0;
    while (written < size) {
        flags >>= 1;
        if (!(flags & 0x100)) {
            u8 f;
            if (!in.Byte(f))
                return in.Failed() ? Status::ReadError : Status::Truncated;
            flags = 0xFF00u | f;
        }
        u8 a, b;
        if (!in.Byte(a))
            return in.Failed() ? Status::ReadError : Status::Truncated;
        if (flags & 1) {
            if (!out.Literal(a))
                return Status::WriteError;
            ++written;
            continue;
        }
        if (!in.Byte(b))
            return in.Failed() ? Status::ReadError : Status::Truncated;
        u32 position = a | ((b & 0xF0u) << 4);
        u32 length = (b & 0x0Fu) + 3;
        if (length > size - written)
            length = static_cast<u32>(size - written);
        if (!out.Copy(LarcDistance(written, kStart, kRing, position), length))
            return Status::WriteError;
        written += length;
    }
    return out.Finish() ? Status::Ok : Status::WriteError;
}

} // namespace unlha::core
