#include "SelfFile.h"

#include "DosFile.h"

using namespace unlha::core;

bool SelfFile::Open(const char* path) {
    handle_ = dosfile::OpenRead(path);
    if (handle_ < 0)
        return false;
    long end = dosfile::Seek(handle_, 0, 2);
    if (end < 0)
        return false;
    size_ = static_cast<unsigned long>(end);
    position_ = size_;
    return true;
}

i32 SelfFile::ReadAt(void* context, fsize offset, u8* buffer, u32 count) {
    auto* self = static_cast<SelfFile*>(context);
    if (offset >= self->size_)
        return 0;
    if (offset != self->position_) {
        if (dosfile::Seek(self->handle_, static_cast<long>(offset), 0) < 0)
            return -1;
        self->position_ = static_cast<unsigned long>(offset);
    }
    u32 done = 0;
    while (done < count) {
        u32 want = count - done < 0x8000 ? count - done : 0x8000;
        int got = dosfile::Read(self->handle_, buffer + done, static_cast<unsigned short>(want));
        if (got < 0)
            return -1;
        self->position_ += static_cast<unsigned long>(got);
        done += static_cast<u32>(got);
        if (static_cast<u32>(got) < want)
            break;
    }
    return static_cast<i32>(done);
}
