#pragma once

#include "unlha/core/Types.h"

namespace unlha::core {

// Random-access input given by the caller: reads up to `count` bytes at `offset` into `buffer`
// and returns the number read (less than count only at the end of the file), or -1 on error.
struct Source {
    void* context;
    i32 (*readAt)(void* context, fsize offset, u8* buffer, u32 count);

    i32 Read(fsize offset, u8* buffer, u32 count) const {
        return readAt(context, offset, buffer, count);
    }
};

// Reads exactly count bytes; Truncated when the file ends first.
Status ReadExact(const Source& source, fsize offset, u8* buffer, u32 count);

} // namespace unlha::core
