#pragma once

#include <windows.h>

#include "unlha/core/Header.h"
#include "unlha/core/Window.h"

namespace vbsfx {

// One member being written: a temporary file next to its final name, renamed over it only
// when the member decoded cleanly, and deleted otherwise.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { Discard(); }

    // Creates the temporary file in `folder` (no trailing '\').
    bool Create(const wchar_t* folder);
    unlha::core::Sink AsSink() { return {this, &Write}; }
    // Sets the member's time and attributes and moves the file to `path`.
    bool Commit(const wchar_t* path, const unlha::core::Header& header);
    void Discard();

private:
    static bool Write(void* self, const unlha::core::u8* data, unlha::core::u32 count);

    HANDLE file_ = INVALID_HANDLE_VALUE;
    wchar_t temp_[MAX_PATH * 2] = {};
};

// The member's last-write time as a FILETIME (UTC), if the header has one.
bool MemberTime(const unlha::core::Header& header, FILETIME& out);

} // namespace vbsfx
