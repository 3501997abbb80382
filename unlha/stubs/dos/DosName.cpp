#include "DosName.h"

namespace dossfx {
namespace {

bool IsLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool IsTrail(unsigned char c) {
    return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

bool IsSeparator(unsigned char c) {
    return c == '\\' || c == '/' || c == 0xFF;
}

// A byte that may stand alone in a DOS name.
bool IsGoodSingle(unsigned char c) {
    if (c >= 0xA1 && c <= 0xDF)
        return true;
    if (c <= 0x20 || c >= 0x7F)
        return false;
    for (const char* bad = "\"*+,/:;<=>?[\\]|"; *bad; ++bad) {
        if (c == static_cast<unsigned char>(*bad))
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

// Writes one part as 8.3 at out (13 bytes); returns its length.
int MakePart(const unsigned char* p, int n, char* out, NameFix* fix) {
    if (n >= 2 && p[1] == ':' && ((p[0] | 0x20) >= 'a' && (p[0] | 0x20) <= 'z')) {
        p += 2;
        n -= 2;
    }
    int length = 0;
    int baseLength = 0;
    int extLength = 0;
    int dots = 0;
    for (int i = 0; i < n;) {
        unsigned char c = p[i];
        const int width = IsLead(c) && i + 1 < n && IsTrail(p[i + 1]) ? 2 : 1;
        i += width;
        if (width == 1) {
            if (c == '.') {
                ++dots;
                continue;
            }
            if (!IsGoodSingle(c)) {
                c = '_';
                fix->replaced = true;
            } else if (c >= 'a' && c <= 'z') {
                c = static_cast<unsigned char>(c - 'a' + 'A');
            }
        }
        int& field = dots ? extLength : baseLength;
        if (dots > 1 || field + width > (dots ? 3 : 8)) {
            fix->shortened = true;
            continue;
        }
        if (dots && !extLength) {
            if (!baseLength) {
                out[length++] = '_';
                baseLength = 1;
                fix->replaced = true;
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
        fix->replaced = true;
    }
    return length;
}

} // namespace

int MakeDosPath(const unsigned char* name, int length, bool keepPaths, char* out, int outSize,
                NameFix* fix) {
    fix->shortened = false;
    fix->replaced = false;
    int written = 0;
    for (int start = 0; start < length;) {
        int end = start;
        while (end < length && !IsSeparator(name[end]))
            end += (IsLead(name[end]) && end + 1 < length && IsTrail(name[end + 1])) ? 2 : 1;
        const bool last = end >= length;
        if (keepPaths || last) {
            char part[13];
            NameFix partFix = {false, false};
            const int n = MakePart(name + start, end - start, part, &partFix);
            if (n > 0) {
                fix->shortened |= partFix.shortened;
                fix->replaced |= partFix.replaced;
                if (written + n + 2 > outSize)
                    return -1;
                if (written)
                    out[written++] = '\\';
                for (int k = 0; k < n; ++k)
                    out[written++] = part[k];
            }
        }
        start = end + 1;
    }
    if (written < outSize)
        out[written] = 0;
    return written;
}

} // namespace dossfx
