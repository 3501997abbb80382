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

// A Source over another that reads ahead into the caller's `cache`: a small read (less
// than half the cache) that the cache does not hold fills it with one read at its offset.
// Larger reads go straight through. Turns the few small reads of each header and of each
// small member into one read per cacheful.
class ReadAhead {
public:
    ReadAhead(u8* cache, u32 size) : cache_(cache), size_(size) {}
    // The reading Source; valid while this object lives, and `inner` with it.
    Source Over(const Source& inner) {
        inner_ = inner;
        held_ = 0;
        return {this, &ReadAt};
    }

private:
    static i32 ReadAt(void* self, fsize offset, u8* buffer, u32 count);

    Source inner_{};
    u8* cache_;
    u32 size_;
    fsize start_ = 0;
    u32 held_ = 0;
};

// Reads exactly count bytes; Truncated when the file ends first.
Status ReadExact(const Source& source, fsize offset, u8* buffer, u32 count);

} // namespace unlha::core
