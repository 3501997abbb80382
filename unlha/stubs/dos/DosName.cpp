#include "DosName.h"

#include "unlha/core/SafePath.h"

namespace dossfx {
namespace {

using unlha::core::CharWidth;

u8 safe[2 * unlha::core::Header::kNameMax + 2];

// A byte that may stand alone in a DOS name.
bool IsGoodSingle(u8 c) {
    if (c >= 0xA1 && c <= 0xDF)
        return true;
    if (c <= 0x20 || c >= 0x7F)
        return false;
    for (const char* bad = "\"*+,/:;<=>?[\\]|"; *bad; ++bad) {
        if (c == static_cast<u8>(*bad))
            return false;
    }
    return true;
}

// Names that DOS opens as devices whatever the extension.
bool IsDevice(const char* base, int length) {
    static const char devices[] = "CON\0PRN\0AUX\0NUL\0COM1\0COM2\0COM3\0COM4\0"
                                  "LPT1\0LPT2\0LPT3\0CLOCK$\0";
    for (const char* d = devices; *d;) {
        int i = 0;
        while (i < length && d[i] == base[i])
            ++i;
        if (i == length && !d[i])
            return true;
        while (*d++)
            ;
    }
    return false;
}

// UTF-8 cannot be shown by DOS: one "_" stands for each character that is not ASCII.
u32 FoldUtf8(u8* text, u32 n) {
    u32 length = 0;
    for (u32 i = 0; i < n; ++i) {
        u8 c = text[i];
        if (c >= 0x80) {
            if (c < 0xC0)
                continue;
            c = '_';
        }
        text[length++] = c;
    }
    return length;
}

// Writes one part as 8.3 at out (13 bytes); returns its length.
int MakePart(const u8* p, u32 n, char* out, bool* shortened) {
    int length = 0;
    int baseLength = 0;
    int extLength = 0;
    int dots = 0;
    for (u32 i = 0; i < n;) {
        u8 c = p[i];
        const int width = static_cast<int>(CharWidth(p, i, n, false));
        i += width;
        if (width == 1) {
            if (c == '.') {
                ++dots;
                continue;
            }
            if (!IsGoodSingle(c))
                c = '_';
            else if (c >= 'a' && c <= 'z')
                c = static_cast<u8>(c - 'a' + 'A');
        }
        int& field = dots ? extLength : baseLength;
        if (dots > 1 || field + width > (dots ? 3 : 8)) {
            *shortened = true;
            continue;
        }
        if (dots && !extLength) {
            if (!baseLength) {
                out[length++] = '_';
                baseLength = 1;
            }
            out[length++] = '.';
        }
        out[length++] = static_cast<char>(c);
        if (width == 2)
            out[length++] = static_cast<char>(p[i - 1]);
        field += width;
    }
    if (IsDevice(out, baseLength)) {
        for (int k = length; k > 0; --k)
            out[k] = out[k - 1];
        out[0] = '_';
        ++length;
    }
    return length;
}

} // namespace

int MakeDosPath(const u8* dir, u32 dirLength, const u8* name, u32 nameLength, bool unicode,
                bool keepPaths, char* out, int outSize, bool* shortened) {
    *shortened = false;
    const int safeLength = unlha::core::MakeSafePath(dir, dirLength, name, nameLength, unicode,
                                                     safe, sizeof safe, '\\');
    // The parts are split again at '\', never at the second byte of a CP932 character.
    const u32 n = safeLength < 0 ? 0 : unicode ? FoldUtf8(safe, safeLength) : safeLength;
    int written = 0;
    for (u32 start = 0; start < n;) {
        u32 end = start;
        while (end < n && safe[end] != '\\')
            end += CharWidth(safe, end, n, false);
        if (keepPaths || end >= n) {
            char part[13];
            bool partShortened = false;
            const int k = MakePart(safe + start, end - start, part, &partShortened);
            if (k > 0) {
                *shortened |= partShortened;
                if (written + k + 2 > outSize)
                    return -1;
                if (written)
                    out[written++] = '\\';
                for (int i = 0; i < k; ++i)
                    out[written++] = part[i];
            }
        }
        start = end + 1;
    }
    if (written < outSize)
        out[written] = 0;
    return written;
}

int NumberedName(const char* path, unsigned n, char* out, int outSize) {
    char suffix[8];
    int s = 8; // the suffix is suffix[s..8)
    do {
        suffix[--s] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n && s > 1);
    if (n)
        return -1;
    suffix[--s] = '~';
    const u8* p = reinterpret_cast<const u8*>(path);
    int part = 0; // where the last part starts, and where its dot is
    int dot = -1;
    int length = 0;
    for (; p[length]; length += CharWidth(p, length, 0xFFFF, false)) {
        if (p[length] == '\\')
            part = length + 1, dot = -1;
        else if (p[length] == '.' && dot < 0)
            dot = length;
    }
    if (dot < 0)
        dot = length;
    int base = part; // the base is cut to s bytes, whole characters only
    for (int w; base < dot && base + (w = CharWidth(p, base, 0xFFFF, false)) - part <= s;)
        base += w;
    if (base + (8 - s) + (length - dot) >= outSize)
        return -1;
    int o = 0;
    for (int i = 0; i < base; ++i)
        out[o++] = path[i];
    while (s < 8)
        out[o++] = suffix[s++];
    for (int i = dot; i <= length; ++i)
        out[o++] = path[i];
    return o - 1;
}

} // namespace dossfx
