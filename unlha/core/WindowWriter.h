#pragma once

#include "unlha/core/Types.h"
#include "unlha/core/Window.h"

namespace unlha::core {

// Puts decoded bytes into a window policy and flushes it each time it wraps.
template <class W> class WindowWriter {
public:
    // `reach`: the longest distance the method uses. With 32 bytes to spare beyond it, copies
    // may run up to 31 bytes past their end.
    WindowWriter(W& window, u32 reach)
        : w_(window), size_(window.Size()), mask_(size_ - 1), reach_(reach < size_ ? reach : size_),
          wide_(size_ >= reach + 32), fastEnd_(wide_ && size_ >= 288 ? size_ - 287 : 0) {}
    // A kept window learns how far its end was written.
    ~WindowWriter() {
        if constexpr (requires { w_.Tail(); }) {
            // Copies and the inner loop write at most 287 bytes past the last position.
            const u32 top = pos_ > top_ ? pos_ : top_;
            const u32 end = wrapped_ || top >= size_ - 288 ? size_ : top + 288;
            if (end > w_.Tail().from)
                w_.Tail().from = end;
        }
    }
    WindowWriter(const WindowWriter&) = delete;
    WindowWriter& operator=(const WindowWriter&) = delete;

    // Sets the bytes a match can reach before the start (the end of the window).
    void Fill(u8 value) {
        if constexpr (requires { w_.Tail(); }) {
            WindowTail& tail = w_.Tail();
            if (tail.value == value && tail.from <= size_ - reach_)
                return; // still so from an earlier member
            tail = {size_ - reach_, value};
        }
        if constexpr (requires { w_.Data(); }) {
            __builtin_memset(w_.Data() + size_ - reach_, value, reach_);
        } else {
            for (u32 i = size_ - reach_; i < size_; ++i)
                w_.Put(i, value);
        }
    }
    // Starts output at `pos`; the bytes before it are not flushed.
    void Seek(u32 pos) {
        if (pos_ > top_)
            top_ = pos_;
        pos_ = flushed_ = pos & mask_;
    }

    bool Literal(u8 c) {
        Store(pos_, c);
        if (++pos_ == size_)
            return Wrap();
        return true;
    }

    // Copies `length` bytes starting `distance` (1 or more) bytes back.
    bool Copy(u32 distance, u32 length) {
        u32 from = (pos_ - distance) & mask_;
        if constexpr (requires { w_.Data(); }) {
            u8* d = w_.Data();
            if (wide_ && pos_ + length + 16 <= size_ && from + length + 16 <= size_) {
                CopyNear(d + pos_, d + from, length);
                pos_ += length;
                return true;
            }
            if (from + length <= size_ && pos_ + length < size_) {
                for (u32 i = 0; i < length; ++i)
                    d[pos_ + i] = d[from + i];
                pos_ += length;
                return true;
            }
        }
        while (length--) {
            Store(pos_, w_.Get(from));
            from = (from + 1) & mask_;
            if (++pos_ == size_ && !Wrap())
                return false;
        }
        return true;
    }

    // For an inner loop that writes a window with Data() itself: while Pos() is below
    // FastEnd(), it may write a match of up to 256 bytes there and 31 bytes more, from a source
    // that ends 32 bytes before the window does. Zero when the window has no room to spare.
    u8* Data() { return w_.Data(); }
    u32 Mask() const { return mask_; }
    u32 Pos() const { return pos_; }
    void SetPos(u32 pos) { pos_ = pos; }
    u32 FastEnd() const { return fastEnd_; }

    bool Finish() {
        u32 n = pos_ - flushed_;
        flushed_ = pos_;
        return n == 0 || w_.Flush(pos_ - n, n);
    }

    // A copy that may write up to 15 bytes past its end: later output rewrites them, and no
    // match reaches them before (the window is 16 bytes larger than the reach). A source
    // after `to` (the match reaches around the window) is at least 16 bytes after it.
    static void CopyNear(u8* to, const u8* from, u32 length) {
        const usize distance = static_cast<usize>(to - from);
        if (distance >= 16) {
            for (u32 i = 0; i < length; i += 16)
                __builtin_memcpy(to + i, from + i, 16);
        } else if (distance >= 8) {
            // Each chunk reads only bytes already written.
            for (u32 i = 0; i < length; i += 8)
                __builtin_memcpy(to + i, from + i, 8);
        } else if (distance == 1) {
            u8 run[16];
            __builtin_memset(run, *from, 16);
            for (u32 i = 0; i < length; i += 16)
                __builtin_memcpy(to + i, run, 16);
        } else {
            for (u32 i = 0; i < length; ++i)
                to[i] = from[i];
        }
    }

private:
    // Straight into the storage where there is one: a kept window's own Put is for others.
    void Store(u32 index, u8 value) {
        if constexpr (requires { w_.Data(); })
            w_.Data()[index] = value;
        else
            w_.Put(index, value);
    }

    bool Wrap() {
        u32 n = size_ - flushed_;
        bool ok = w_.Flush(flushed_, n);
        wrapped_ = true;
        pos_ = 0;
        flushed_ = 0;
        return ok;
    }

    W& w_;
    u32 size_;
    u32 mask_;
    u32 pos_ = 0;
    u32 flushed_ = 0;
    u32 top_ = 0; // the highest position before a Seek
    u32 reach_;
    bool wide_;
    u32 fastEnd_;
    bool wrapped_ = false;
};

} // namespace unlha::core
