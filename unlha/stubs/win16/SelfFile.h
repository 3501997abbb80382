#pragma once

#include "unlha/core/Source.h"

// The running program's own file, read through DOS handles.
class SelfFile {
public:
    bool Open(const char* path);
    unlha::core::fsize Size() const { return size_; }
    unlha::core::Source AsSource() { return {this, &ReadAt}; }

private:
    static unlha::core::i32 ReadAt(void* self, unlha::core::fsize offset, unlha::core::u8* buffer,
                                   unlha::core::u32 count);

    int handle_ = -1;
    unsigned long size_ = 0;
    unsigned long position_ = 0;
};
