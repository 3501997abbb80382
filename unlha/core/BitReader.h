#pragma once

#include "unlha/core/Source.h"
#include "unlha/core/Types.h"

namespace unlha::core {

// MSB-first bit reader over a member's packed data. Past the end it supplies zero bits and
// counts them, so a decoder can tell a stream that runs out (Overrun()).
class BitReader {
public:
    BitReader(const Source& source, fsize offset, fsize size, u8* buffer, u32 bufferSize)
        : source_(source), offset_(offset), left_(size), buffer_(buffer), bufferSize_(bufferSize),
          pos_(buffer), end_(buffer) {}

    // Makes sure `count` (at most 16) bits are held.
    void Need(u32 count) {
        if (count_ >= count)
            return;
        if constexpr (sizeof(uword) >= 8) {
            if (end_ - pos_ >= 4) {
                bits_ = (bits_ << 32) | (uword(pos_[0]) << 24) | (uword(pos_[1]) << 16) |
                        (uword(pos_[2]) << 8) | pos_[3];
                pos_ += 4;
                count_ += 32;
                return;
            }
        }
        while (count_ < count) {
            if (pos_ == end_ && !Fill()) {
                overrun_ += 1;
                bits_ <<= 8;
            } else {
                bits_ = (bits_ << 8) | *pos_++;
            }
            count_ += 8;
        }
    }
    // Peek `count` (1..16) bits.
    u32 Peek(u32 count) {
        Need(count);
        return static_cast<u32>(bits_ >> (count_ - count)) & ((1u << count) - 1);
    }
    void Skip(u32 count) { count_ -= count; }
    u32 Get(u32 count) {
        u32 v = Peek(count);
        count_ -= count;
        return v;
    }
    u32 Bit() { return Get(1); }

    bool Failed() const { return error_; }
    // Bytes supplied past the end of the data; a few are normal (look-ahead).
    u32 Overrun() const { return overrun_; }

    // Raw byte access for byte-oriented methods (after no bit reads).
    bool Byte(u8& out) {
        if (pos_ == end_ && !Fill())
            return false;
        out = *pos_++;
        return true;
    }

private:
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
    uword bits_ = 0;
    u32 count_ = 0;
    u32 overrun_ = 0;
    bool error_ = false;
};

} // namespace unlha::core
