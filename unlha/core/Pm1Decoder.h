#pragma once

#include "unlha/core/BitReader.h"
#include "unlha/core/RecencyList.h"
#include "unlha/core/WindowWriter.h"

namespace unlha::core {

// State of the -pm1- decoder.
struct Pm1Tables {
    RecencyList recent;
    u8 classes[32]; // by the next 5 bits: class | code length << 4
};

// The 32 class trees of -pm1-: for classes 0..5, code length << 5 | code (0: not codable).
inline constexpr u8 kPm1Trees[32][6] = {
#define C(len, code) static_cast<u8>((len) << 5 | (code))
    {C(4, 0), C(4, 1), C(3, 1), C(2, 1), C(2, 2), C(2, 3)},
    {C(3, 0), C(3, 1), C(3, 2), C(2, 2), C(2, 3), C(3, 3)},
    {C(3, 0), C(3, 1), C(2, 1), C(2, 2), C(3, 6), C(3, 7)},
    {C(2, 0), C(3, 2), C(3, 3), C(2, 2), C(3, 6), C(3, 7)},
    {C(2, 0), C(3, 2), C(2, 2), C(3, 3), C(3, 6), C(3, 7)},
    {C(2, 0), C(3, 2), C(2, 2), C(2, 3), C(4, 6), C(4, 7)},
    {C(2, 0), C(2, 1), C(3, 4), C(3, 5), C(3, 6), C(3, 7)},
    {C(2, 0), C(2, 1), C(3, 4), C(2, 3), C(4, 10), C(4, 11)},
    {C(2, 0), C(2, 1), C(2, 2), C(3, 6), C(4, 14), C(4, 15)},
    {C(1, 0), C(4, 8), C(3, 5), C(3, 6), C(3, 7), C(4, 9)},
    {C(1, 0), C(4, 8), C(3, 5), C(2, 3), C(5, 18), C(5, 19)},
    {C(1, 0), C(4, 8), C(4, 9), C(3, 5), C(3, 6), C(3, 7)},
    {C(1, 0), C(3, 4), C(4, 10), C(3, 6), C(3, 7), C(4, 11)},
    {C(1, 0), C(3, 4), C(3, 5), C(3, 6), C(4, 14), C(4, 15)},
    {C(1, 0), C(3, 4), C(2, 3), C(4, 10), C(5, 22), C(5, 23)},
    {C(1, 0), C(2, 2), C(4, 12), C(4, 13), C(4, 14), C(4, 15)},
    {C(1, 0), C(2, 2), C(3, 6), C(4, 14), C(5, 30), C(5, 31)},
    {0, 0, C(2, 1), C(3, 0), C(3, 1), 0}, // and 10 for class 3, 11 for class 4
    {C(2, 0), C(3, 2), C(2, 2), C(2, 3), C(3, 3), 0},
    {C(2, 0), C(2, 1), C(2, 2), C(3, 6), C(3, 7), 0},
    {C(1, 0), C(4, 8), C(3, 5), C(2, 3), C(4, 9), 0},
    {C(1, 0), C(3, 4), C(3, 5), C(3, 6), C(3, 7), 0},
    {C(1, 0), C(3, 4), C(2, 3), C(4, 10), C(4, 11), 0},
    {C(1, 0), C(2, 2), C(3, 6), C(4, 14), C(4, 15), 0},
    {C(3, 0), C(3, 1), C(2, 1), C(1, 1), 0, 0},
    {C(2, 0), C(3, 2), C(1, 1), C(3, 3), 0, 0},
    {C(2, 0), C(2, 1), C(2, 2), C(2, 3), 0, 0},
    {C(1, 0), C(3, 4), C(2, 3), C(3, 5), 0, 0},
    {C(1, 0), C(2, 2), C(3, 6), C(3, 7), 0, 0},
    {C(1, 0), C(2, 2), C(2, 3), 0, 0, 0},
    {C(1, 0), C(1, 1), 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0}, // no bits: always class 0
#undef C
};

// Fills the 5-bit look-up of class tree `tree`.
inline void Pm1ClassLookup(u32 tree, u8* lookup) {
    auto put = [lookup](u32 cls, u32 len, u32 code) {
        for (u32 j = 0; j < (1u << (5 - len)); ++j)
            lookup[(code << (5 - len)) | j] = static_cast<u8>(cls | len << 4);
    };
    __builtin_memset(lookup, 0, 32);
    for (u32 c = 0; c < 6; ++c)
        if (kPm1Trees[tree][c])
            put(c, kPm1Trees[tree][c] >> 5, kPm1Trees[tree][c] & 31);
    if (tree == 17) {
        put(3, 2, 2);
        put(4, 2, 3);
    }
}

// -pm1-: runs of literals as positions in a recency list, and copies whose codes and distance
// fields grow with the output; no window before the member's start.
template <class W> Status DecodePm1(BitReader& in, fsize size, Pm1Tables& t, W& window) {
    static constexpr u8 kLiteralBase[6] = {0, 16, 32, 64, 128, 192};
    static constexpr u8 kLiteralBits[6] = {4, 4, 5, 6, 6, 6};
    WindowWriter<W> out(window, 10816);
    if (size == 0)
        return Status::Ok;
    t.recent.Reset();
    const u32 tree = in.Get(5);
    Pm1ClassLookup(tree, t.classes);
    // Zero bits past the end are part of the format; more than 16 are not.
    auto ended = [&in] { return in.BitsPastEnd() > 16; };
    auto fail = [&in] { return in.Failed() ? Status::Truncated : Status::CorruptData; };
    fsize written = 0;
    while (written < size) {
        in.Refill();
        if (in.Bit()) {
            u32 n = in.Get(2) + 1;
            if (n == 4) {
                const u32 a = in.Get(3);
                if (a < 7) {
                    n = 4 + a;
                } else {
                    const u32 b = in.Get(4);
                    n = b < 14 ? 11 + b : b == 14 ? 25 + in.Get(6) : 89 + in.Get(7);
                }
            }
            for (u32 i = 0; i < n && written < size; ++i) {
                in.Refill();
                u32 cls = 0;
                if (tree != 31) {
                    const u32 e = t.classes[in.Peek(5)];
                    in.Skip(e >> 4);
                    cls = e & 15;
                }
                const u8 b = t.recent.Take(kLiteralBase[cls] + in.Get(kLiteralBits[cls]));
                if (!out.Literal(b))
                    return Status::WriteError;
                ++written;
            }
            if (ended())
                return fail();
            // A copy follows without a type bit, unless the run is the longest.
            if (written == size || n == 216)
                continue;
            in.Refill();
        }
        // A copy: kind, length, distance, all chosen by the output so far.
        const fsize p = written;
        u32 kind;
        if (p < 64) {
            kind = in.Bit() ? 2 : 0;
        } else {
            const u32 two = in.Get(2);
            if (p < 576) {
                static constexpr u8 kKinds[4] = {0, 1, 3, 2};
                kind = kKinds[two];
            } else if (two == 0) {
                kind = in.Bit();
            } else if (two == 1) {
                kind = 4;
            } else if (two == 2) {
                kind = 3;
            } else {
                kind = p < 2624 || in.Bit() ? 2 : 5;
            }
        }
        u32 length = 2;
        if (kind >= 2) {
            length = in.Get(2) + 3;
            if (length == 6) {
                const u32 a = in.Get(3);
                if (a < 5) {
                    length = 6 + a;
                } else if (a == 5) {
                    length = 11 + in.Get(2);
                } else if (a == 6) {
                    length = 15 + in.Get(3);
                } else {
                    const u32 u = in.Get(6);
                    length = u < 62 ? 23 + u : u == 62 ? 85 + in.Get(5) : 117 + in.Get(7);
                }
            }
        }
        u32 base = 0, width = 6;
        if (kind == 1) {
            base = 64;
            width = 8;
        } else if (kind == 3) {
            base = 64;
            width = p < 320 ? 8 : 9;
        } else if (kind == 4) {
            base = 576;
            width = p < 832 ? 8 : p < 1088 ? 9 : p < 1600 ? 10 : 11;
        } else if (kind == 5) {
            base = 2624;
            width = p < 2880   ? 8
                    : p < 3136 ? 9
                    : p < 3648 ? 10
                    : p < 4672 ? 11
                    : p < 6720 ? 12
                               : 13;
        }
        const u32 distance = base + in.Get(width);
        if (distance >= p || ended())
            return fail();
        if (length > size - written)
            length = static_cast<u32>(size - written);
        if (!out.Copy(distance + 1, length))
            return Status::WriteError;
        const u32 end = out.Pos(), mask = out.Mask();
        for (u32 i = length; i; --i)
            t.recent.Touch(window.Get((end - i) & mask));
        written += length;
    }
    if (in.Failed())
        return Status::Truncated;
    return out.Finish() ? Status::Ok : Status::WriteError;
}

} // namespace unlha::core
