#include "unlha/core/SafePath.h"

namespace unlha::core {
namespace {

bool Cp932Lead(u8 c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// A lead byte pairs only with a valid second byte, so "/", "." and ":" always stand alone.
bool Cp932Trail(u8 c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

class PathBuilder {
public:
    PathBuilder(u8* out, u32 capacity, u8 separator) : out_(out), cap_(capacity), sep_(separator) {}

    // Splits `text` at separators and appends each acceptable component.
    void Add(const u8* text, u32 n, bool unicode, bool dirMarks) {
        u32 i = 0;
        while (i < n) {
            u32 start = i;
            while (i < n && !IsSeparator(text[i], dirMarks)) {
                if (!unicode && Cp932Lead(text[i]) && i + 1 < n && Cp932Trail(text[i + 1]))
                    ++i;
                ++i;
            }
            Component(text + start, i - start, unicode);
            ++i; // past the separator
        }
    }

    i32 Finish() {
        if (failed_ || len_ == 0 || len_ >= cap_)
            return -1;
        out_[len_] = 0;
        return static_cast<i32>(len_);
    }

private:
    static bool IsSeparator(u8 c, bool dirMarks) {
        return c == '\\' || c == '/' || (dirMarks && c == 0xFF);
    }

    // A CP932 lead byte without a valid second byte cannot be shown; it becomes "_", so it
    // never pairs with the separator written after it.
    void Component(const u8* p, u32 n, bool unicode) {
        if (n == 0 || (n == 1 && p[0] == '.') || (n == 2 && p[0] == '.' && p[1] == '.'))
            return;
        bool drive =
            n == 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
        if (drive && len_ == 0)
            return;
        if (len_ && !Put(sep_))
            return;
        for (u32 i = 0; i < n; ++i) {
            u8 c = p[i];
            if (!unicode && Cp932Lead(c)) {
                if (i + 1 < n && Cp932Trail(p[i + 1])) {
                    if (!Put(c) || !Put(p[++i]))
                        return;
                    continue;
                }
                c = '_';
            }
            if (c < 0x20 || c == 0x7F)
                c = '_';
            if (!Put(c))
                return;
        }
    }

    bool Put(u8 c) {
        if (len_ + 1 >= cap_) {
            failed_ = true;
            return false;
        }
        out_[len_++] = c;
        return true;
    }

    u8* out_;
    u32 cap_;
    u8 sep_;
    u32 len_ = 0;
    bool failed_ = false;
};

} // namespace

i32 MakeSafePath(const Header& header, u8* out, u32 capacity, u8 separator) {
    PathBuilder b(out, capacity, separator);
    b.Add(header.dir, header.dirLength, header.unicode, true);
    b.Add(header.name, header.nameLength, header.unicode, false);
    return b.Finish();
}

} // namespace unlha::core
