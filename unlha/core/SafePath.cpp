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

bool IsLetter(u8 c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Calls part(p, n) for each part of `text` between separators.
template <typename F> void Split(const u8* text, u32 n, bool unicode, F part) {
    u32 i = 0;
    while (i <= n) {
        u32 start = i;
        while (i < n && !IsPathSeparator(text[i]))
            i += CharWidth(text, i, n, unicode);
        part(text + start, i - start);
        ++i; // past the separator
    }
}

class PathBuilder {
public:
    PathBuilder(u8* out, u32 capacity, u8 separator) : out_(out), cap_(capacity), sep_(separator) {}

    void Add(const u8* text, u32 n, bool unicode) {
        Split(text, n, unicode, [&](const u8* p, u32 k) { Part(p, k, unicode); });
    }

    i32 Finish() {
        if (failed_ || len_ == 0 || len_ >= cap_)
            return -1;
        out_[len_] = 0;
        return static_cast<i32>(len_);
    }

private:
    void Part(const u8* p, u32 n, bool unicode) {
        while (n >= 2 && p[1] == ':' && IsLetter(p[0])) {
            p += 2;
            n -= 2;
        }
        if (n == 0 || (n == 1 && p[0] == '.') || (n == 2 && p[0] == '.' && p[1] == '.'))
            return;
        if (len_ && !Put(sep_))
            return;
        for (u32 i = 0; i < n;) {
            const u32 w = CharWidth(p, i, n, unicode);
            if (w == 2) {
                if (!Put(p[i]) || !Put(p[i + 1]))
                    return;
                i += 2;
                continue;
            }
            u8 c = p[i++];
            if (c < 0x20 || c == 0x7F || (!unicode && Cp932Lead(c)))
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

u32 CharWidth(const u8* text, u32 i, u32 n, bool unicode) {
    return !unicode && Cp932Lead(text[i]) && i + 1 < n && Cp932Trail(text[i + 1]) ? 2 : 1;
}

i32 MakeSafePath(const u8* dir, u32 dirLength, const u8* name, u32 nameLength, bool unicode,
                 u8* out, u32 capacity, u8 separator) {
    PathBuilder b(out, capacity, separator);
    b.Add(dir, dirLength, unicode);
    b.Add(name, nameLength, unicode);
    return b.Finish();
}

i32 MakeSafePath(const Header& header, u8* out, u32 capacity, u8 separator) {
    return MakeSafePath(header.dir, header.dirLength, header.name, header.nameLength,
                        header.unicode, out, capacity, separator);
}

bool NamesOnlyAFolder(const Header& header) {
    const u32 n = header.nameLength;
    if (n == 0)
        return header.dirLength > 0; // one empty part
    if (!IsPathSeparator(header.name[n - 1]))
        return false; // the last part holds the last byte, alone or as a second byte
    u32 parts = 0, last = 0;
    Split(header.name, header.nameLength, header.unicode, [&](const u8*, u32 k) {
        ++parts;
        last = k;
    });
    return last == 0 && (parts > 1 || header.dirLength > 0);
}

} // namespace unlha::core
