#include "unlha/stubs/common16/SelfFile.h"

#include "unlha/stubs/common16/DosCalls.h"

using namespace unlha::core;

bool SelfFile::Open(const char* path) {
    handle_ = dos::Open(path);
    if (handle_ < 0)
        return false;
    const long size = dos::Seek(handle_, 0, 2);
    if (size < 0)
        return false;
    size_ = static_cast<fsize>(size);
    position_ = size_;
    return true;
}

i32 SelfFile::ReadAt(void* context, fsize offset, u8* buffer, u32 count) {
    auto* self = static_cast<SelfFile*>(context);
    if (offset >= self->size_)
        return 0;
    if (offset != self->position_) {
        if (dos::Seek(self->handle_, static_cast<long>(offset), 0) < 0)
            return -1;
        self->position_ = offset;
    }
    i32 total = 0;
    while (count) {
        const dos::u16 n = count < 0x8000 ? static_cast<dos::u16>(count) : 0x8000;
        const int got = dos::Read(self->handle_, buffer + total, n);
        if (got < 0)
            return -1;
        total += got;
        self->position_ += static_cast<fsize>(got);
        count -= static_cast<u32>(got);
        if (got < n)
            break;
    }
    return total;
}
