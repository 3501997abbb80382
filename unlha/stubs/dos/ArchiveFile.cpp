#include "ArchiveFile.h"

#include "DosCalls.h"

bool ArchiveFile::Open(const char* path) {
    handle_ = dos::Open(path);
    if (handle_ < 0)
        return false;
    const long size = dos::Seek(handle_, 0, 2);
    if (size < 0)
        return false;
    size_ = static_cast<unsigned long>(size);
    position_ = size_;
    return true;
}

unlha::core::Source ArchiveFile::AsSource() {
    return {this, &ArchiveFile::ReadAt};
}

unsigned long ArchiveFile::ImageEnd() {
    unsigned char mz[6];
    if (ReadAt(this, 0, mz, sizeof mz) != sizeof mz || mz[0] != 'M' || mz[1] != 'Z')
        return 0;
    const unsigned lastPage = mz[2] | (mz[3] << 8);
    const unsigned pages = mz[4] | (mz[5] << 8);
    unsigned long end = static_cast<unsigned long>(pages) * 512;
    if (lastPage)
        end -= 512 - lastPage;
    return end;
}

int ArchiveFile::ReadAt(void* context, unlha::core::fsize offset, unlha::core::u8* buffer,
                        unlha::core::u32 count) {
    auto* self = static_cast<ArchiveFile*>(context);
    if (offset >= self->size_)
        return 0;
    if (offset != self->position_) {
        if (dos::Seek(self->handle_, static_cast<long>(offset), 0) < 0)
            return -1;
        self->position_ = static_cast<unsigned long>(offset);
    }
    int total = 0;
    while (count) {
        const dos::u16 n = count < 0x8000 ? static_cast<dos::u16>(count) : 0x8000;
        const int got = dos::Read(self->handle_, buffer + total, n);
        if (got < 0)
            return -1;
        total += got;
        self->position_ += static_cast<unsigned long>(got);
        count -= static_cast<unlha::core::u32>(got);
        if (got < n)
            break;
    }
    return total;
}
