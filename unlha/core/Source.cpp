#include "unlha/core/Source.h"

namespace unlha::core {

i32 ReadAhead::ReadAt(void* self, fsize offset, u8* buffer, u32 count) {
    auto& r = *static_cast<ReadAhead*>(self);
    if (count >= r.size_ / 2)
        return r.inner_.Read(offset, buffer, count);
    if (offset < r.start_ || offset + count > r.start_ + r.held_) {
        // A short cache means the end of the file: the read below then gets what there is.
        i32 got = r.inner_.Read(offset, r.cache_, r.size_);
        if (got < 0) {
            r.held_ = 0;
            return got;
        }
        r.start_ = offset;
        r.held_ = static_cast<u32>(got);
    }
    u32 at = static_cast<u32>(offset - r.start_);
    u32 n = r.held_ - at < count ? r.held_ - at : count;
    __builtin_memcpy(buffer, r.cache_ + at, n);
    return static_cast<i32>(n);
}

Status ReadExact(const Source& source, fsize offset, u8* buffer, u32 count) {
    while (count) {
        i32 got = source.Read(offset, buffer, count);
        if (got < 0)
            return Status::ReadError;
        if (got == 0)
            return Status::Truncated;
        offset += static_cast<u32>(got);
        buffer += got;
        count -= static_cast<u32>(got);
    }
    return Status::Ok;
}

} // namespace unlha::core
