#pragma once

#include "unlha/core/BitReader.h"
#include "unlha/core/RecencyList.h"
#include "unlha/core/WindowWriter.h"

namespace unlha::core {

// A canonical prefix code of -pm2- (up to 31 symbols, lengths up to 28), which may leave code
// space unused, or a single symbol read with no bits.
struct Pm2Code {
    static constexpr u32 kMaxLength = 28;
    static constexpr u32 kLookupBits = 8;
    static constexpr u32 kNone = 0xFF;

    u8 single;  // the symbol read with no bits, or kNone
    u8 longest; // 0: no symbol at all
    u8 count[kMaxLength + 1];
    u8 offset[kMaxLength + 1];
    u8 sorted[32];
    u32 first[kMaxLength + 1];
    u16 lookup[1u << kLookupBits]; // symbol | length << 8 for codes of up to 8 bits; 0 else

    void Single(u32 symbol) {
        single = static_cast<u8>(symbol);
        longest = 1;
    }
    // False when the lengths over-fill the code space or one is above 28.
    bool Build(const u8* lengths, u32 n) {
        single = kNone;
        longest = 0;
        for (u32 l = 0; l <= kMaxLength; ++l)
            count[l] = 0;
        for (u32 s = 0; s < n; ++s) {
            if (lengths[s] > kMaxLength)
                return false;
            ++count[lengths[s]];
            if (lengths[s] > longest)
                longest = lengths[s];
        }
        u32 code = 0, at = 0;
        for (u32 l = 1; l <= kMaxLength; ++l) {
            first[l] = code;
            offset[l] = static_cast<u8>(at);
            if (code + count[l] > (1u << l))
                return false;
            code = (code + count[l]) << 1;
            at += count[l];
        }
        for (u32 l = 1, at2 = 0; l <= kMaxLength; ++l)
            for (u32 s = 0; s < n; ++s)
                if (lengths[s] == l)
                    sorted[at2++] = static_cast<u8>(s);
        __builtin_memset(lookup, 0, sizeof lookup);
        for (u32 l = 1; l <= kLookupBits && l <= longest; ++l) {
            for (u32 i = 0; i < count[l]; ++i) {
                const u32 shift = kLookupBits - l;
                const u32 start = (first[l] + i) << shift;
                const u16 e = static_cast<u16>(sorted[offset[l] + i] | l << 8);
                for (u32 j = 0; j < (1u << shift); ++j)
                    lookup[start + j] = e;
            }
        }
        return true;
    }
    // The next symbol, or -1 for a pattern that no symbol has.
    i32 Decode(BitReader& in) const {
        if (single != kNone)
            return single;
        const u32 e = lookup[in.Peek(kLookupBits)];
        if (e) {
            in.Skip(e >> 8);
            return static_cast<i32>(e & 0xFF);
        }
        u32 code = 0;
        for (u32 l = 1; l <= longest; ++l) {
            code = code << 1 | in.Bit();
            if (code - first[l] < count[l])
                return sorted[offset[l] + code - first[l]];
        }
        return -1;
    }
};

// State of the -pm2- decoder (about 1.7 KiB).
struct Pm2Tables {
    RecencyList recent;
    Pm2Code symbols;
    Pm2Code classes; // distance classes
    u8 lengths[32];
};

// Reads -pm2- table blocks; each gives false for a block that is not valid.
class Pm2TableReader {
public:
    Pm2TableReader(BitReader& in, Pm2Tables& t) : in_(in), t_(t) {}

    bool NeedsClasses() const { return needsClasses_; }

    bool Symbols() {
        const u32 n = in_.Get(5), least = in_.Get(3);
        if (least == 0) {
            if (n == 0 || n >= 30)
                return false;
            t_.symbols.Single(n - 1);
            needsClasses_ = n >= 10 && n != 29;
            return true;
        }
        const u32 width = in_.Get(3);
        bool any = false;
        for (u32 s = 0; s < n; ++s) {
            const u32 v = width ? in_.Get(width) : 0; // fields of 0 bits are 0
            const u32 l = v ? least + v - 1 : 0;
            t_.lengths[s] = static_cast<u8>(l > 255 ? 255 : l);
            any |= v != 0;
        }
        needsClasses_ = n >= 10;
        return any && t_.symbols.Build(t_.lengths, n);
    }

    // `k` lengths of 3 bits; one present class is read with no bits.
    bool Classes(u32 k) {
        u32 present = 0, only = 0;
        for (u32 c = 0; c < k; ++c) {
            t_.lengths[c] = static_cast<u8>(in_.Get(3));
            if (t_.lengths[c]) {
                ++present;
                only = c;
            }
        }
        if (present == 1) {
            t_.classes.Single(only);
            return true;
        }
        return t_.classes.Build(t_.lengths, k);
    }

private:
    BitReader& in_;
    Pm2Tables& t_;
    bool needsClasses_ = false;
};

// -pm2-: an 8 KiB window of spaces at first; literals as positions in a recency list, copies
// of 2..256 bytes; the codes are replaced or extended as the output grows.
template <class W> Status DecodePm2(BitReader& in, fsize size, Pm2Tables& t, W& window) {
    static constexpr u8 kLiteralBase[8] = {0, 8, 16, 32, 64, 96, 128, 192};
    static constexpr u8 kLiteralBits[8] = {3, 3, 4, 5, 5, 5, 6, 6};
    static constexpr u8 kLengthBase[5] = {17, 25, 33, 65, 129};
    static constexpr u8 kLengthBits[5] = {3, 3, 5, 6, 7};
    WindowWriter<W> out(window, 8192);
    out.Fill(' ');
    if (size == 0)
        return Status::Ok;
    auto fail = [&in] { return in.Failed() ? Status::Truncated : Status::CorruptData; };
    t.recent.Reset();
    Pm2TableReader tables(in, t);
    in.Bit(); // always 1; its meaning is unknown
    if (!tables.Symbols() || (tables.NeedsClasses() && !tables.Classes(5)))
        return fail();
    fsize written = 0, point = 1024;
    while (written < size) {
        in.Refill();
        const i32 s = t.symbols.Decode(in);
        if (s < 0 || s > 28)
            return fail();
        if (s < 8) {
            const u8 b = t.recent.Take(kLiteralBase[s] + in.Get(kLiteralBits[s]));
            if (!out.Literal(b))
                return Status::WriteError;
            ++written;
        } else {
            const u32 c = static_cast<u32>(s) - 8;
            u32 length = c < 15   ? c + 2
                         : c < 20 ? kLengthBase[c - 15] + in.Get(kLengthBits[c - 15])
                                  : 256;
            u32 back = 0;
            if (c == 0) {
                back = in.Get(6);
            } else if (c < 20) {
                const i32 k = t.classes.longest ? t.classes.Decode(in) : -1;
                if (k < 0)
                    return fail();
                back = k == 0 ? in.Get(6) : (1u << (k + 5)) + in.Get(static_cast<u32>(k) + 5);
            }
            if (length > size - written)
                length = static_cast<u32>(size - written);
            if (!out.Copy(back + 1, length))
                return Status::WriteError;
            const u32 end = out.Pos(), mask = out.Mask();
            for (u32 i = length; i; --i)
                t.recent.Touch(window.Get((end - i) & mask));
            written += length;
        }
        if (in.BitsPastEnd())
            return fail();
        if (written >= point && written < size) {
            bool ok = true;
            if (point < 4096) {
                ok = !tables.NeedsClasses() || tables.Classes(point == 1024 ? 6 : 7);
            } else if (in.Bit()) {
                ok = tables.Symbols() && (!tables.NeedsClasses() || tables.Classes(8));
            } else if (point == 4096) {
                ok = !tables.NeedsClasses() || tables.Classes(8);
            }
            if (!ok || in.BitsPastEnd())
                return fail();
            point = point < 4096 ? point * 2 : point + 4096;
        }
    }
    if (in.Failed())
        return Status::Truncated;
    return out.Finish() ? Status::Ok : Status::WriteError;
}

} // namespace unlha::core
