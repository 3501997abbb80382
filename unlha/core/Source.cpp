#include "unlha/core/Source.h"

namespace unlha::core {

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
