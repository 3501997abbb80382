#pragma once

#include "unlha/core/Lzh.h"

// The stub's own .EXE as the core's random-access Source.
class ArchiveFile {
public:
    bool Open(const char* path);
    unlha::core::Source AsSource();
    unsigned long Size() const { return size_; }
    // Where the MZ load image ends: the appended archive starts there. 0 when not an MZ file.
    unsigned long ImageEnd();

private:
    static int ReadAt(void* context, unlha::core::fsize offset, unlha::core::u8* buffer,
                      unlha::core::u32 count);

    int handle_ = -1;
    unsigned long size_ = 0;
    unsigned long position_ = 0;
};
