#pragma once

#include "unlha/core/Lzh.h"

// The decoders' window in a segment of its own (a DOS segment or a Windows selector),
// reached through FS, which the compiler never uses. FS is loaded again after every DOS
// call, so nothing outside can leave another selector in it. Output goes to a DOS file
// handle through a near copy buffer.
class SegmentWindow {
public:
    using u8 = unlha::core::u8;
    using u16 = unlha::core::u16;
    using u32 = unlha::core::u32;

    // Uses the first `size` bytes (a power of two) of `segment`.
    void Attach(u16 segment, u32 size);
    // A new member written to `handle`, with a window of `size` bytes (at most the attached).
    void Start(int handle, u32 size);
    int Error() const { return error_; } // DOS error of the last failed write; 0 for disk full

    u32 Size() const { return size_; }
    u8 Get(u32 index) const {
        u8 value;
        asm volatile("movb %%fs:(%1), %0" : "=q"(value) : "r"(index) : "memory");
        return value;
    }
    void Put(u32 index, u8 value) {
        asm volatile("movb %0, %%fs:(%1)" : : "q"(value), "r"(index) : "memory");
    }
    bool Flush(u32 start, u32 count);
    bool Write(const u8* data, u32 count);
    u16 Crc() const { return crc_; }

private:
    void Load() const { asm volatile("movw %w0, %%fs" : : "r"(segment_)); }

    u16 segment_ = 0;
    u32 size_ = 0;
    int handle_ = -1;
    int error_ = 0;
    u16 crc_ = 0;
};
