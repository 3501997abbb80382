#include "CommandLine.h"

namespace vbsfx {
namespace {

// Copies the next argument into `out` without its quotes; returns the rest of the line, or
// null when there is none.
const wchar_t* NextArgument(const wchar_t* p, wchar_t* out, int capacity, bool& truncated) {
    while (*p == L' ' || *p == L'\t')
        ++p;
    if (!*p)
        return nullptr;
    bool quoted = false;
    int n = 0;
    truncated = false;
    for (; *p && (quoted || (*p != L' ' && *p != L'\t')); ++p) {
        if (*p == L'"') {
            quoted = !quoted;
            continue;
        }
        if (n + 1 < capacity)
            out[n++] = *p;
        else
            truncated = true;
    }
    out[n] = 0;
    return p;
}

wchar_t Upper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? c - 32 : c;
}

} // namespace

Options ParseCommandLine(const wchar_t* line) {
    Options o;
    wchar_t arg[MAX_PATH + 4];
    bool truncated = false;
    const wchar_t* p = NextArgument(line, arg, MAX_PATH + 4, truncated); // the program itself
    while (p && (p = NextArgument(p, arg, MAX_PATH + 4, truncated))) {
        bool isSwitch = arg[0] == L'/' || arg[0] == L'-';
        if (isSwitch && Upper(arg[1]) == L'S' && arg[2] == 0) {
            o.silent = true;
        } else if (isSwitch && Upper(arg[1]) == L'D' && arg[2] == L'=' && arg[3] && !truncated &&
                   lstrlenW(arg + 3) < MAX_PATH) {
            lstrcpyW(o.folder, arg + 3);
        } else {
            o.badSwitch = true;
        }
    }
    return o;
}

} // namespace vbsfx
