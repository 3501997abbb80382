#include "Folders.h"

#include "unlha/stubs/common16/DosCalls.h"

namespace folders {
namespace {

bool IsLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

int Length(const char* s) {
    int n = 0;
    while (s[n])
        ++n;
    return n;
}

// Where the path's root ends: after "X:", "\" or "X:\".
int RootLength(const char* path) {
    int at = 0;
    if (path[0] && path[1] == ':')
        at = 2;
    if (path[at] == '\\')
        ++at;
    return at;
}

// A final 5Ch may be the second byte of a CP932 character.
bool EndsWithSeparator(const char* s, int n) {
    bool separator = false;
    for (int i = 0; i < n;) {
        if (IsLead(static_cast<unsigned char>(s[i])) && i + 1 < n) {
            separator = false;
            i += 2;
        } else {
            separator = s[i] == '\\';
            ++i;
        }
    }
    return separator;
}

bool IsFolder(const char* path) {
    if (!path[RootLength(path)])
        return true;
    const int attributes = dos::GetAttributes(path);
    return attributes >= 0 && (attributes & dos::kDirectory);
}

} // namespace

void TrimSeparator(char* path) {
    const int n = Length(path);
    if (n > RootLength(path) && EndsWithSeparator(path, n))
        path[n - 1] = 0;
}

bool Join(const char* folder, const char* name, char* out, int capacity) {
    int n = 0;
    for (; folder[n]; ++n) {
        if (n + 1 >= capacity)
            return false;
        out[n] = folder[n];
    }
    if (n > 0 && out[n - 1] != ':' && !EndsWithSeparator(out, n)) {
        if (n + 1 >= capacity)
            return false;
        out[n++] = '\\';
    }
    for (int i = 0; name[i]; ++i) {
        if (n + 1 >= capacity)
            return false;
        out[n++] = name[i];
    }
    out[n] = 0;
    return true;
}

bool Make(char* path, bool includeLast) {
    int last = -1; // the separator before the last part
    for (int i = RootLength(path); path[i]; ++i) {
        if (IsLead(static_cast<unsigned char>(path[i])) && path[i + 1]) {
            ++i;
        } else if (path[i] == '\\') {
            last = i;
            path[i] = 0;
            if (!IsFolder(path))
                dos::MakeDir(path);
            path[i] = '\\';
        }
    }
    if (includeLast) {
        if (!IsFolder(path))
            dos::MakeDir(path);
        return IsFolder(path);
    }
    if (last < 0)
        return true;
    path[last] = 0;
    const bool ok = IsFolder(path);
    path[last] = '\\';
    return ok;
}

} // namespace folders
