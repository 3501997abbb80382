#pragma once

#include "unlha/core/Types.h"

namespace unlha::core {

// Puts decoded bytes into a window policy and flushes it each time it wraps.
template <class W> class WindowWriter {
public:
    // `reach`: the longest distance the method uses. With 8 bytes to spare beyond it, copies
    // may run a few bytes past their end.
    WindowWriter(W& window, u32 reach)
        : w_(window), size_(window.Size()), mask_(size_ - 1), wide_(size_ >= reach + 8) {}

    // Sets every byte of the window, so that matches reaching before the start are defined.
    void Fill(u8 value) {
        if constexpr (requires { w_.Data(); }) {
            u8* d = w_.Data();
            for (u32 i = 0; i < size_; ++i)
                d[i] = value;
        } else {
            for (u32 i = 0; i < size_; ++i)
                w_.Put(i, value);
        }
    }
    // Starts output at `pos`; the bytes before it are not flushed.
    void Seek(u32 pos) { pos_ = flushed_ = pos & mask_; }

    bool Literal(u8 c) {
        w_.Put(pos_, c);
        if (++pos_ == size_)
            return Wrap();
        return true;
    }

    // Copies `length` bytes starting `distance` (1 or more) bytes back.
    bool Copy(u32 distance, u32 length) {
        u32 from = (pos_ - distance) & mask_;
        if constexpr (requires { w_.Data(); }) {
            if (from + length <= size_ && pos_ + length < size_) {
                u8* d = w_.Data();
                u8* to = d + pos_;
                const u8* src = d + from;
                if (wide_ && distance >= 8 && pos_ + length + 8 <= size_ &&
                    from + length + 8 <= size_) {
                    // Eight bytes at a time; chunks never overlap as distance >= 8, and the
                    // bytes written past the end are rewritten later.
                    for (u32 i = 0; i < length; i += 8)
                        __builtin_memcpy(to + i, src + i, 8);
                } else {
                    for (u32 i = 0; i < length; ++i)
                        to[i] = src[i];
                }
                pos_ += length;
                return true;
            }
        }
        while (length--) {
            w_.Put(pos_, w_.Get(from));
            from = (from + 1) & mask_;
            if (++pos_ == size_ && !Wrap())
                return false;
        }
        return true;
    }

    bool Finish() {
        u32 n = pos_ - flushed_;
        flushed_ = pos_;
        return n == 0 || w_.Flush(pos_ - n, n);
    }

private:
    bool Wrap() {
        u32 n = size_ - flushed_;
        bool ok = w_.Flush(flushed_, n);
        pos_ = 0;
        flushed_ = 0;
        return ok;
    }

    W& w_;
    u32 size_;
    u32 mask_;
    u32 pos_ = 0;
    u32 flushed_ = 0;
    bool wide_;
};

} // namespace unlha::core
