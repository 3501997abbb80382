#pragma once

#include <windows.h>

namespace vbsfx {

// The running program's own file, so that no member replaces it while it is being read.
// Paths are compared as full paths (long names where the file exists), upper-cased as the
// file system compares them.
class OwnFile {
public:
    explicit OwnFile(const wchar_t* programPath);

    // True when `path` names the program's file; false also when its path is not known.
    bool Is(const wchar_t* path) const;

private:
    static bool Canonical(const wchar_t* path, wchar_t* out);

    wchar_t self_[MAX_PATH * 2];
    bool known_;
};

} // namespace vbsfx
