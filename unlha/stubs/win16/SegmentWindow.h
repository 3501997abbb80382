#pragma once

#include "unlha/core/Lzh.h"

// The decoders' window in a 64 KiB global memory block of its own, reached through FS. FS is
// loaded again after every DOS call, so nothing outside can leave another selector in it.
class SegmentWindow {
public:
    using u8 = unlha::core::u8;
    using u16 = unlha::core::u16;
    using u32 = unlha::core::u32;

    bool Allocate();
    // A new member written to `handle`, with a window of `size` bytes (a power of two).
    void Start(int handle, u32 size);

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
    void LoadSelector() const { asm volatile("movw %w0, %%fs" : : "r"(selector_)); }

    u16 selector_ = 0;
    u32 size_ = 0;
    int handle_ = -1;
    u16 crc_ = 0;
};
