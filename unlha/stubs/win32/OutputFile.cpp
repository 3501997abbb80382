#include "OutputFile.h"

namespace vbsfx {

using unlha::core::u32;
using unlha::core::u64;
using unlha::core::u8;

bool OutputFile::Create(const wchar_t* folder) {
    if (GetTempFileNameW(folder, L"vbx", 0, temp_) == 0) {
        temp_[0] = 0;
        return false;
    }
    file_ = CreateFileW(temp_, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
    if (file_ == INVALID_HANDLE_VALUE) {
        Discard();
        return false;
    }
    return true;
}

bool OutputFile::Write(void* self, const u8* data, u32 count) {
    auto* f = static_cast<OutputFile*>(self);
    while (count) {
        DWORD done = 0;
        if (!WriteFile(f->file_, data, count, &done, nullptr) || done == 0)
            return false;
        data += done;
        count -= done;
    }
    return true;
}

bool OutputFile::Commit(const wchar_t* path, const unlha::core::Header& header) {
    FILETIME time;
    if (MemberTime(header, time))
        SetFileTime(file_, nullptr, nullptr, &time);
    bool closed = CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    if (!closed)
        return false;
    SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL); // a read-only file can be replaced too
    if (!MoveFileExW(temp_, path, MOVEFILE_REPLACE_EXISTING))
        return false;
    temp_[0] = 0;
    DWORD keep = header.attribute &
                 (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (keep)
        SetFileAttributesW(path, keep);
    return true;
}

void OutputFile::Discard() {
    if (file_ != INVALID_HANDLE_VALUE) {
        CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }
    if (temp_[0]) {
        DeleteFileW(temp_);
        temp_[0] = 0;
    }
}

bool MemberTime(const unlha::core::Header& header, FILETIME& out) {
    u64 t;
    if (header.hasFileTime) {
        t = header.fileTime;
    } else if (header.hasUnixTime) {
        t = u64(header.unixTime) * 10000000u + 116444736000000000ull;
    } else if (header.hasDosTime) {
        FILETIME local;
        if (!DosDateTimeToFileTime(static_cast<WORD>(header.dosTime >> 16),
                                   static_cast<WORD>(header.dosTime), &local))
            return false;
        return LocalFileTimeToFileTime(&local, &out);
    } else {
        return false;
    }
    out.dwLowDateTime = static_cast<DWORD>(t);
    out.dwHighDateTime = static_cast<DWORD>(t >> 32);
    return true;
}

} // namespace vbsfx
