/*
 * Opens the running module's file for reading, finds where its sections end on disk, and serves
 * the core's reads at absolute offsets through a callback. Open has to succeed before the source
 * is used, because it sets the handle, the size and the overlay offset. Every read moves the one
 * file pointer of that handle, so two reads must not overlap.
 */
#include "SelfFile.h"

namespace vbsfx {

using unlha::core::i32;
using unlha::core::u32;
using unlha::core::u64;
using unlha::core::u8;

SelfFile::~SelfFile() {
    if (file_ != INVALID_HANDLE_VALUE)
        CloseHandle(file_);
}

bool SelfFile::Open() {
    DWORD n = GetModuleFileNameW(nullptr, path_, MAX_PATH * 2);
    if (n == 0 || n >= MAX_PATH * 2)
        return false;
    file_ = CreateFileW(path_, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER size;
    if (file_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(file_, &size))
        return false;
    size_ = static_cast<u64>(size.QuadPart);
    return FindOverlay();
}

// The loaded image still has its headers, so the section table is read from memory.
bool SelfFile::FindOverlay() {
    auto* base = reinterpret_cast<const u8*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    u64 end = nt->OptionalHeader.SizeOfHeaders;
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        // Widened first, so the sum of two 32-bit fields cannot wrap. Headers of 0x400 and a
        // section of 0x2000 bytes at 0x400 give an end of 0x2400.
        u64 last = u64(section->PointerToRawData) + section->SizeOfRawData;
        if (section->SizeOfRawData && last > end)
            end = last;
    }
    overlay_ = end;
    return end <= size_;
}

i32 SelfFile::ReadAt(void* self, unlha::core::fsize offset, u8* buffer, u32 count) {
    auto* f = static_cast<SelfFile*>(self);
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(f->file_, at, nullptr, FILE_BEGIN))
        return -1;
    // A short count means the file ended; -1 is kept for failed calls.
    u32 done = 0;
    while (done < count) {
        DWORD got = 0;
        if (!ReadFile(f->file_, buffer + done, count - done, &got, nullptr))
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return static_cast<i32>(done);
}

} // namespace vbsfx
