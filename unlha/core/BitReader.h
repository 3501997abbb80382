#pragma once

#include "unlha/core/Source.h"
#include "unlha/core/Types.h"

namespace unlha::core {

// MSB-first bit reader over a member's packed data. Past the end it supplies zero bits and
// counts them, so a decoder can tell a stream that runs out (Overrun()).
class BitReader {
public:
    // Bits a Refill() leaves at least, while the data lasts: enough for a whole match of the
    // static-Huffman methods (16 + 16 + 16) on a 64-bit host.
    static constexpr u32 kRefillBits = sizeof(uword) * 8 - 8;

    BitReader(const Source& source, fsize offset, fsize size, u8* buffer, u32 bufferSize)
        : source_(source), offset_(offset), left_(size), buffer_(buffer), bufferSize_(bufferSize),
          pos_(buffer), end_(buffer) {}

    // Tops the bits held up to kRefillBits or more, as far as the data goes; never pads.
    void Refill() {
        if constexpr (sizeof(uword) >= 8) {
            if (end_ - pos_ >= 8) {
                State s = Take();
                FastRefill(s);
                Give(s);
                return;
            }
        }
        while (count_ < kRefillBits) {
            if (pos_ == end_ && !Fill())
                return;
            Push(*pos_++);
        }
    }
    // Makes sure `count` (at most 16) bits are held.
    void Need(u32 count) {
        if (count_ < count)
            Slow(count);
    }
    // Peek `count` (1..16) bits.
    u32 Peek(u32 count) {
        Need(count);
        return static_cast<u32>(bits_ >> (kWidth - count));
    }
    void Skip(u32 count) {
        bits_ <<= count;
        count_ -= count;
    }
    u32 Get(u32 count) {
        u32 v = Peek(count);
        Skip(count);
        return v;
    }
    u32 Bit() { return Get(1); }

    bool Failed() const { return error_; }
    // Bytes supplied past the end of the data; a few are normal (look-ahead).
    u32 Overrun() const { return overrun_; }
    // Bits taken past the end of the data: the supplied zero bits sit below the real ones.
    u32 BitsPastEnd() const {
        const u32 padded = overrun_ * 8;
        return count_ < padded ? padded - count_ : 0;
    }

    // The reader's state, for an inner loop that keeps it in registers (where stores to the
    // window cannot alias it) and gives it back; see FastRefill.
    struct State {
        const u8* pos;
        const u8* end;
        uword bits;
        u32 count;
    };
    State Take() const { return {pos_, end_, bits_, count_}; }
    void Give(const State& s) {
        pos_ = s.pos;
        bits_ = s.bits;
        count_ = s.count;
    }
    // Refill() for a State with 8 or more bytes left before s.end (64-bit hosts only): it
    // leaves 56 or more bits, and moves s.pos at most 7 bytes, and no further than the bits
    // taken since the last refill.
    static void FastRefill(State& s) {
        u64 v;
        __builtin_memcpy(&v, s.pos, 8);
        s.bits |= static_cast<uword>(__builtin_bswap64(v)) >> s.count;
        s.pos += (63 - s.count) >> 3;
        s.count |= 56;
    }

    // Raw byte access for byte-oriented methods (after no bit reads).
    bool Byte(u8& out) {
        if (pos_ == end_ && !Fill())
            return false;
        out = *pos_++;
        return true;
    }

private:
    static constexpr u32 kWidth = sizeof(uword) * 8;

    void Push(u8 byte) {
        bits_ |= static_cast<uword>(byte) << (kWidth - 8 - count_);
        count_ += 8;
    }
    void Slow(u32 count) {
        Refill();
        while (count_ < count) {
            overrun_ += 1;
            count_ += 8;
        }
    }
    bool Fill() {
        if (left_ == 0 || error_)
            return false;
        u32 want = bufferSize_;
        if (left_ < want)
            want = static_cast<u32>(left_);
        i32 got = source_.Read(offset_, buffer_, want);
        if (got <= 0) {
            error_ = true;
            return false;
        }
        offset_ += static_cast<u32>(got);
        left_ -= static_cast<u32>(got);
        pos_ = buffer_;
        end_ = buffer_ + got;
        return true;
    }

    Source source_;
    fsize offset_;
    fsize left_;
    u8* buffer_;
    u32 bufferSize_;
    const u8* pos_;
    const u8* end_;
    uword bits_ = 0; // the held bits at the top, zeros below
    u32 count_ = 0;  // below kWidth
    u32 overrun_ = 0;
    bool error_ = false;
};

} // namespace unlha::core
