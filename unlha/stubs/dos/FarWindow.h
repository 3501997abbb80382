#pragma once

#include "unlha/core/Lzh.h"

// The decoders' window in a DOS segment of its own, reached through FS (the compiler never
// uses FS). Output goes to a DOS file handle through a near copy buffer.
class FarWindow {
public:
    using u8 = unlha::core::u8;
    using u16 = unlha::core::u16;
    using u32 = unlha::core::u32;

    // Allocates the largest window of 64, 32 or 8 KiB that DOS can give; false when none.
    bool Allocate();
    void Start(int handle);              // a new member: output to handle, CRC from 0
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
    u32 size_ = 0;
    u16 segment_ = 0;
    int handle_ = -1;
    int error_ = 0;
    u16 crc_ = 0;
};
