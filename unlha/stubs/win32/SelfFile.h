#pragma once

#include <windows.h>

#include "unlha/core/Source.h"

namespace vbsfx {

// The running executable opened for reading, with the place where its own image ends.
class SelfFile {
public:
    SelfFile() = default;
    SelfFile(const SelfFile&) = delete;
    SelfFile& operator=(const SelfFile&) = delete;
    ~SelfFile();

    // Opens the module file; false when it cannot be read.
    bool Open();

    const wchar_t* Path() const { return path_; }
    // The size as the core sees it: the 32-bit core reads the first 4 GiB at most.
    unlha::core::fsize Size() const {
        return size_ > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unlha::core::fsize>(size_);
    }
    // First byte after the PE image's sections: where the appended archive begins.
    unlha::core::fsize OverlayOffset() const { return static_cast<unlha::core::fsize>(overlay_); }
    unlha::core::Source AsSource() { return {this, &ReadAt}; }

private:
    static unlha::core::i32 ReadAt(void* self, unlha::core::fsize offset, unlha::core::u8* buffer,
                                   unlha::core::u32 count);
    bool FindOverlay();

    HANDLE file_ = INVALID_HANDLE_VALUE;
    wchar_t path_[MAX_PATH * 2] = {};
    unlha::core::u64 size_ = 0;
    unlha::core::u64 overlay_ = 0;
};

} // namespace vbsfx
