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

int NumberedName(const char* path, unsigned long n, char* out, int outSize) {
    const u8* p = reinterpret_cast<const u8*>(path);
    u32 length = 0;
    u32 part = 0; // where the last part starts
    while (p[length]) {
        if (p[length] == '\\')
            part = length + 1;
        length += CharWidth(p, length, 0xFFFF, false);
    }
    u32 dot = part;
    while (dot < length && p[dot] != '.')
        dot += CharWidth(p, dot, length, false);
    char suffix[12];
    int digits = 0;
    do {
        suffix[10 - digits++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    suffix[10 - digits] = '~';
    const u32 room = 8 - static_cast<u32>(digits + 1);
    u32 base = part;
    while (base < dot) {
        const u32 width = CharWidth(p, base, dot, false);
        if (base + width - part > room)
            break;
        base += width;
    }
    const int total = static_cast<int>(base + (digits + 1) + (length - dot));
    if (total + 1 > outSize || digits > 7)
        return -1;
    int o = 0;
    for (u32 i = 0; i < base; ++i)
        out[o++] = path[i];
    for (int i = 10 - digits; i <= 10; ++i)
        out[o++] = suffix[i];
    for (u32 i = dot; i < length; ++i)
        out[o++] = path[i];
    out[o] = 0;
    return o;
}

} // namespace dossfx
