#pragma once

#include "unlha/core/Source.h"

// The running program's own file as the core's random-access Source, read through DOS handles.
class SelfFile {
public:
    bool Open(const char* path);
    unlha::core::fsize Size() const { return size_; }
    unlha::core::Source AsSource() { return {this, &ReadAt}; }
    // The Source's callback, `context` being the SelfFile.
    static unlha::core::i32 ReadAt(void* context, unlha::core::fsize offset,
                                   unlha::core::u8* buffer, unlha::core::u32 count);

private:
    int handle_ = -1;
    unlha::core::fsize size_ = 0;
    unlha::core::fsize position_ = 0;
};
