#include "DosPath.h"

#include "unlha/core/SafePath.h"

namespace {

bool LeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool TrailByte(unsigned char c) {
    return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

// A CP932 character of two bytes starts at p[0] (and p[1] is inside the text).
bool DoubleByte(const unsigned char* p, bool cp932, int left) {
    return cp932 && left > 1 && LeadByte(p[0]) && TrailByte(p[1]);
}

bool Forbidden(unsigned char c) {
    return c < 32 || c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' ||
           c == '*' || c == '/';
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool Same(const char* s, const char* upper, int n) {
    for (int i = 0; i < n; ++i)
        if (Upper(s[i]) != upper[i])
            return false;
    return true;
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9, CLOCK$, CONIN$ and CONOUT$. The name before the first
// dot counts, without its trailing blanks, so "con .txt" is the console too.
bool IsDeviceName(const char* s, int n) {
    int stem = 0;
    while (stem < n && s[stem] != '.')
        ++stem;
    while (stem > 0 && s[stem - 1] == ' ')
        --stem;
    if (stem == 3)
        return Same(s, "CON", 3) || Same(s, "PRN", 3) || Same(s, "AUX", 3) || Same(s, "NUL", 3);
    if (stem == 4 && s[3] >= '1' && s[3] <= '9')
        return Same(s, "COM", 3) || Same(s, "LPT", 3);
    if (stem == 6)
        return Same(s, "CLOCK$", 6) || Same(s, "CONIN$", 6);
    return stem == 7 && Same(s, "CONOUT$", 7);
}

unsigned char g_safe[unlha::core::Header::kNameMax * 2 + 2];
char g_split[unlha::core::Header::kNameMax * 2 + 2];

// Windows splits a DOS path at every '\' byte, even at the second byte of a CP932
// character when its code page is not 932. Seen that way, no part may climb ("..") or name a
// device either: such a part gets a leading '_' or, when it is only dots, the name is refused.
int GuardBytewise(char* path, int n, int capacity) {
    int o = 0;
    for (int i = 0; i <= n;) {
        int end = i;
        while (end < n && path[end] != '\\')
            ++end;
        bool dots = end > i;
        for (int k = i; k < end; ++k)
            dots &= path[k] == '.' || path[k] == ' ';
        if (dots)
            return -1;
        if (o + (end - i) + 2 > static_cast<int>(sizeof g_split))
            return -1;
        if (IsDeviceName(path + i, end - i))
            g_split[o++] = '_';
        for (int k = i; k < end; ++k)
            g_split[o++] = path[k];
        if (end < n)
            g_split[o++] = '\\';
        i = end + 1;
    }
    if (o + 1 > capacity)
        return -1;
    for (int k = 0; k < o; ++k)
        path[k] = g_split[k];
    path[o] = 0;
    return o;
}

} // namespace

int MemberDosPath(const unlha::core::Header& header, char* out, int capacity) {
    int n = unlha::core::MakeSafePath(header, g_safe, sizeof g_safe, '\\');
    if (n <= 0)
        return -1;
    const bool cp932 = !header.unicode;
    int o = 0;
    int i = 0;
    while (i <= n) {
        // one part: bytes [i, end)
        int end = i;
        while (end < n && g_safe[end] != '\\')
            end += DoubleByte(g_safe + end, cp932, n - end) ? 2 : 1;
        int last = end;
        while (last > i && (g_safe[last - 1] == '.' || g_safe[last - 1] == ' '))
            --last;
        if (last > i) {
            if (o + (last - i) + 3 > capacity)
                return -1;
            if (o)
                out[o++] = '\\';
            if (IsDeviceName(reinterpret_cast<const char*>(g_safe + i), last - i))
                out[o++] = '_';
            for (int k = i; k < last; ++k) {
                unsigned char c = g_safe[k];
                if (DoubleByte(g_safe + k, cp932, last - k)) {
                    out[o++] = static_cast<char>(c);
                    out[o++] = static_cast<char>(g_safe[++k]);
                    continue;
                }
                out[o++] = Forbidden(c) ? '_' : static_cast<char>(c);
            }
        }
        i = end + 1;
    }
    if (o == 0)
        return -1;
    out[o] = 0;
    return GuardBytewise(out, o, capacity);
}
