#include "MemberName.h"

#include <windows.h>

#include "unlha/core/SafePath.h"

namespace vbsfx {
namespace {

bool Forbidden(wchar_t c) {
    return c < 32 || c == L':' || c == L'*' || c == L'?' || c == L'"' || c == L'<' || c == L'>' ||
           c == L'|' || c == L'/';
}

wchar_t Upper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? c - 32 : c;
}

bool Same(const wchar_t* s, const char* upper, int n) {
    for (int i = 0; i < n; ++i)
        if (Upper(s[i]) != static_cast<wchar_t>(upper[i]))
            return false;
    return true;
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$ and CONOUT$. Windows takes the name before the
// first dot, without its trailing blanks, so "con .txt" is the console too.
bool IsDeviceName(const wchar_t* s, int n) {
    int stem = 0;
    while (stem < n && s[stem] != L'.')
        ++stem;
    while (stem > 0 && s[stem - 1] == L' ')
        --stem;
    if (stem == 3)
        return Same(s, "CON", 3) || Same(s, "PRN", 3) || Same(s, "AUX", 3) || Same(s, "NUL", 3);
    if (stem == 4 && s[3] >= L'1' && s[3] <= L'9')
        return Same(s, "COM", 3) || Same(s, "LPT", 3);
    return (stem == 6 && Same(s, "CONIN$", 6)) || (stem == 7 && Same(s, "CONOUT$", 7));
}

} // namespace

int MemberName(const unlha::core::Header& header, wchar_t* out, int capacity) {
    static unlha::core::u8 bytes[unlha::core::Header::kNameMax * 2 + 2];
    int n = unlha::core::MakeSafePath(header, bytes, sizeof bytes, '\\');
    if (n <= 0)
        return -1;
    static wchar_t wide[unlha::core::Header::kNameMax * 2 + 2];
    const int wideCap = sizeof wide / sizeof wide[0];
    auto* text = reinterpret_cast<const char*>(bytes);
    int w = header.unicode
                ? MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, n, wide, wideCap)
                : MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text, n, wide, wideCap);
    if (w <= 0) {
        for (w = 0; w < n; ++w)
            wide[w] = bytes[w];
    }
    int o = 0;
    int start = 0;
    for (int i = 0; i <= w; ++i) {
        if (i < w && wide[i] != L'\\')
            continue;
        // Windows drops trailing dots and blanks, so "..." would climb like "..": trim them.
        int len = i - start;
        while (len > 0 && (wide[start + len - 1] == L'.' || wide[start + len - 1] == L' '))
            --len;
        if (len > 0) {
            bool device = IsDeviceName(wide + start, len);
            if (o + len + 3 > capacity)
                return -1;
            if (o)
                out[o++] = L'\\';
            if (device)
                out[o++] = L'_';
            for (int k = start; k < start + len; ++k)
                out[o++] = Forbidden(wide[k]) ? L'_' : wide[k];
        }
        start = i + 1;
    }
    if (o == 0)
        return -1;
    out[o] = 0;
    return o;
}

} // namespace vbsfx
