/*
 * Brings two paths to one spelling, the program's once at construction and a candidate's on each
 * call, so that Is can compare them character by character.
 */
#include "OwnFile.h"

namespace vbsfx {

OwnFile::OwnFile(const wchar_t* programPath) : known_(Canonical(programPath, self_)) {}

bool OwnFile::Canonical(const wchar_t* path, wchar_t* out) {
    const DWORD capacity = MAX_PATH * 2;
    DWORD n = GetFullPathNameW(path, capacity, out, nullptr);
    if (n == 0 || n >= capacity)
        return false;
    static wchar_t longer[MAX_PATH * 2];
    DWORD m = GetLongPathNameW(out, longer, capacity);
    // GetLongPathNameW fails when the file does not exist yet; the full path then stands.
    if (m != 0 && m < capacity) {
        lstrcpyW(out, longer);
        n = m;
    }
    CharUpperBuffW(out, n);
    return true;
}

bool OwnFile::Is(const wchar_t* path) const {
    static wchar_t other[MAX_PATH * 2];
    if (!known_ || !Canonical(path, other))
        return false;
    for (int i = 0;; ++i) {
        if (self_[i] != other[i])
            return false;
        if (!self_[i])
            return true;
    }
}

} // namespace vbsfx
