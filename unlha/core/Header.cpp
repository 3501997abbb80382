#include "unlha/core/Header.h"

#include "unlha/core/Crc16.h"

namespace unlha::core {
namespace {

constexpr u32 kMaxExtendedTotal = 1u << 20; // more is taken as a broken header
constexpr u32 kMaxExtendedCount = 1024;

u16 Le16(const u8* p) {
    return static_cast<u16>(p[0] | (p[1] << 8));
}
u32 Le32(const u8* p) {
    return p[0] | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24);
}
u64 Le64(const u8* p) {
    return Le32(p) | (u64(Le32(p + 4)) << 32);
}

// Every field before the name bytes: those count only up to their lengths.
void Clear(Header& h) {
    u8* p = reinterpret_cast<u8*>(&h);
    for (usize i = 0; i < __builtin_offsetof(Header, name); ++i)
        p[i] = 0;
}

// Appends one UTF-16 code unit as UTF-8; `pending` holds a high surrogate between calls.
bool PutUtf16(u32 unit, u32& pending, u8* out, u16& length) {
    u32 cp = unit;
    if (pending) {
        if (unit >= 0xDC00 && unit < 0xE000) {
            cp = 0x10000 + ((pending - 0xD800) << 10) + (unit - 0xDC00);
            pending = 0;
        } else {
            // A lone high surrogate; `unit` then starts afresh (it may be one itself).
            pending = 0;
            return PutUtf16(0xFFFD, pending, out, length) && PutUtf16(unit, pending, out, length);
        }
    } else if (unit >= 0xD800 && unit < 0xDC00) {
        pending = unit;
        return true;
    } else if (unit >= 0xDC00 && unit < 0xE000) {
        cp = 0xFFFD;
    }
    u8 tmp[4];
    u32 n;
    if (cp < 0x80) {
        tmp[0] = static_cast<u8>(cp);
        n = 1;
    } else if (cp < 0x800) {
        tmp[0] = static_cast<u8>(0xC0 | (cp >> 6));
        tmp[1] = static_cast<u8>(0x80 | (cp & 0x3F));
        n = 2;
    } else if (cp < 0x10000) {
        tmp[0] = static_cast<u8>(0xE0 | (cp >> 12));
        tmp[1] = static_cast<u8>(0x80 | ((cp >> 6) & 0x3F));
        tmp[2] = static_cast<u8>(0x80 | (cp & 0x3F));
        n = 3;
    } else {
        tmp[0] = static_cast<u8>(0xF0 | (cp >> 18));
        tmp[1] = static_cast<u8>(0x80 | ((cp >> 12) & 0x3F));
        tmp[2] = static_cast<u8>(0x80 | ((cp >> 6) & 0x3F));
        tmp[3] = static_cast<u8>(0x80 | (cp & 0x3F));
        n = 4;
    }
    if (length + n > Header::kNameMax)
        return false;
    for (u32 i = 0; i < n; ++i)
        out[length++] = tmp[i];
    return true;
}

// Reads the chain of extended headers that starts with `size` at `pos`. `width` is the size
// field's width (2, or 4 at level 3). Only the caps bound the chain; the caller checks it
// against the sizes the header declares.
class ExtendedReader {
public:
    ExtendedReader(const Source& src, Header& h, u32 width) : src_(src), h_(h), width_(width) {}

    u16 crc = 0; // running header CRC, the CRC field counted as zero
    bool hasHeaderCrc = false;
    u16 headerCrc = 0;
    u32 total = 0; // bytes of extended headers read (at most kMaxExtendedTotal)
    // Levels 2 and 3: the bytes the header's own size leaves for extended headers. With a
    // header CRC, a chain that runs past them is broken whatever follows (see ReadLevel23).
    u32 room = 0;

    bool nameLong = false, dirLong = false; // the field did not fit Header::kNameMax

    Status Run(fsize pos, u32 size) {
        u32 count = 0;
        bool utf16Name = false, utf16Dir = false;
        while (size) {
            if (++count > kMaxExtendedCount || size < 1 + width_)
                return Status::BadHeader;
            // Written so that nothing overflows: total <= kMaxExtendedTotal.
            if (size > kMaxExtendedTotal - total)
                return Status::BadHeader;
            if (room && hasHeaderCrc && size > room - (total < room ? total : room))
                return Status::BadHeader;
            u32 dataSize = size - 1 - width_;
            u8 type;
            Status s = Chunk(pos, &type, 1, false);
            if (s != Status::Ok)
                return s;
            s = Data(type, pos + 1, dataSize, utf16Name, utf16Dir);
            if (s != Status::Ok)
                return s;
            u8 next[4];
            s = Chunk(pos + 1 + dataSize, next, width_, false);
            if (s != Status::Ok)
                return s;
            total += size;
            pos += size;
            size = width_ == 2 ? Le16(next) : Le32(next);
        }
        return Status::Ok;
    }

    // Reads bytes into `buf` and adds them to the CRC (as zeros when `zero`).
    Status Chunk(fsize pos, u8* buf, u32 n, bool zero) {
        Status s = ReadExact(src_, pos, buf, n);
        if (s != Status::Ok)
            return s;
        if (zero) {
            for (u32 i = 0; i < n; ++i)
                crc = Crc16Byte(crc, 0);
        } else {
            crc = Crc16Update(crc, buf, n);
        }
        return Status::Ok;
    }

private:
    Status Data(u8 type, fsize pos, u32 n, bool& utf16Name, bool& utf16Dir) {
        u8 small[24];
        switch (type) {
        case 0x00:   // header CRC
        case 0x40:   // attribute
        case 0x41:   // FILETIMEs
        case 0x42:   // 64-bit sizes
        case 0x50:   // Unix mode
        case 0x51:   // gid, uid
        case 0x46:   // code page
        case 0x54: { // Unix mtime
            // The known fields come first; writers may add bytes after them (LHMelt puts one
            // after the header CRC). Only the CRC field itself counts as zero.
            u32 k = n < sizeof small ? n : static_cast<u32>(sizeof small);
            u32 zeros = type == 0x00 ? (k < 2 ? k : 2) : 0;
            Status s = Chunk(pos, small, zeros, true);
            if (s == Status::Ok)
                s = Chunk(pos + zeros, small + zeros, k - zeros, false);
            if (s != Status::Ok)
                return s;
            Small(type, small, k);
            return Skip(pos + k, n - k);
        }
        case 0x01:
            if (utf16Name)
                return Skip(pos, n);
            return Name(pos, n, h_.name, h_.nameLength, nameLong);
        case 0x02:
            if (utf16Dir)
                return Skip(pos, n);
            return Name(pos, n, h_.dir, h_.dirLength, dirLong);
        case 0x44:
            utf16Name = true;
            h_.unicode = true;
            return Utf16(pos, n, h_.name, h_.nameLength, nameLong);
        case 0x45:
            utf16Dir = true;
            h_.unicode = true;
            return Utf16(pos, n, h_.dir, h_.dirLength, dirLong);
        default:
            break;
        }
        return Skip(pos, n);
    }

    void Small(u8 type, const u8* d, u32 n) {
        if (type == 0x00 && n >= 2) {
            hasHeaderCrc = true;
            headerCrc = Le16(d);
        } else if (type == 0x40 && n >= 1) {
            h_.attribute = d[0];
        } else if (type == 0x41 && n >= 16) {
            h_.fileTime = Le64(d + 8);
            h_.hasFileTime = true;
        } else if (type == 0x42 && n >= 16) {
#ifdef UNLHA_SMALL
            h_.packedSize = Le32(d);
            h_.originalSize = Le32(d + 8);
            tooLarge = Le32(d + 4) || Le32(d + 12);
#else
            h_.packedSize = Le64(d);
            h_.originalSize = Le64(d + 8);
#endif
            sizes64 = true;
        } else if (type == 0x50 && n >= 2) {
            h_.unixMode = Le16(d);
            h_.hasUnixMode = true;
        } else if (type == 0x51 && n >= 4) {
            h_.gid = Le16(d);
            h_.uid = Le16(d + 2);
            h_.hasOwner = true;
        } else if (type == 0x46 && n >= 4) {
            h_.codePage = Le32(d);
        } else if (type == 0x54 && n >= 4) {
            h_.unixTime = Le32(d);
            h_.hasUnixTime = true;
        }
    }

    Status Skip(fsize pos, u32 n) {
        u8 buf[128];
        while (n) {
            u32 k = n < sizeof buf ? n : sizeof buf;
            Status s = Chunk(pos, buf, k, false);
            if (s != Status::Ok)
                return s;
            pos += k;
            n -= k;
        }
        return Status::Ok;
    }

    Status Name(fsize pos, u32 n, u8* out, u16& length, bool& tooLong) {
        length = 0;
        tooLong = n > Header::kNameMax;
        if (tooLong)
            return Skip(pos, n);
        Status s = Chunk(pos, out, n, false);
        if (s != Status::Ok)
            return s;
        length = static_cast<u16>(n);
        // A name stops at a NUL byte, as some writers pad it.
        for (u16 i = 0; i < length; ++i)
            if (out[i] == 0) {
                length = i;
                break;
            }
        return Status::Ok;
    }

    // 0xFFFF separates folders, as 0xFF does in 8-bit names; it is kept as that 0xFF byte.
    Status Utf16(fsize pos, u32 n, u8* out, u16& length, bool& tooLong) {
        u8 buf[128];
        length = 0;
        tooLong = false;
        u32 pending = 0;
        bool stopped = false;
        while (n) {
            u32 k = n < sizeof buf ? n : sizeof buf;
            Status s = Chunk(pos, buf, k, false);
            if (s != Status::Ok)
                return s;
            for (u32 i = 0; i + 1 < k && !stopped; i += 2) {
                u32 unit = Le16(buf + i);
                if (unit == 0 || tooLong) {
                    stopped = true;
                } else if (unit == 0xFFFF) {
                    tooLong = !Separator(pending, out, length);
                } else {
                    tooLong = !PutUtf16(unit, pending, out, length);
                }
            }
            pos += k;
            n -= k;
        }
        if (pending && !tooLong) {
            pending = 0;
            tooLong = !PutUtf16(0xFFFD, pending, out, length);
        }
        if (tooLong)
            length = 0;
        return Status::Ok;
    }

    static bool Separator(u32& pending, u8* out, u16& length) {
        if (pending) {
            pending = 0;
            if (!PutUtf16(0xFFFD, pending, out, length))
                return false;
        }
        if (length + 1u > Header::kNameMax)
            return false;
        out[length++] = 0xFF;
        return true;
    }

    const Source& src_;
    Header& h_;
    u32 width_;

public:
    bool sizes64 = false;
    bool tooLarge = false; // 64-bit sizes that the 32-bit build cannot hold
};

// A path that did not fit is no path at all; names in code page 65001 are UTF-8.
void Settle(const ExtendedReader& ext, Header& h) {
    if (ext.nameLong || ext.dirLong) {
        h.pathTooLong = true;
        h.nameLength = 0;
        h.dirLength = 0;
    }
    if (h.codePage == 65001)
        h.unicode = true;
}

bool MethodShape(const u8* id) {
    if (id[0] != '-' || id[4] != '-')
        return false;
    for (int i = 1; i < 4; ++i) {
        u8 c = id[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        if (!ok)
            return false;
    }
    return true;
}

Status ReadLevel01(const Source& src, fsize offset, const u8* first, u32 got, Header& h) {
    u32 base = first[0] + 2u;
    u8 b[257];
    if (base < 24)
        return Status::BadHeader;
    Status s = ReadExact(src, offset, b, base);
    if (s != Status::Ok)
        return s;
    (void)got;
    u8 sum = 0;
    for (u32 i = 2; i < base; ++i)
        sum = static_cast<u8>(sum + b[i]);
    if (sum != b[1])
        return Status::BadChecksum;
    u32 nameLen = b[21];
    u32 pos = 22 + nameLen;
    if (pos > base)
        return Status::BadHeader;
    for (u32 i = 0; i < nameLen; ++i)
        h.name[i] = b[22 + i];
    h.nameLength = static_cast<u16>(nameLen);
    for (u16 i = 0; i < h.nameLength; ++i)
        if (h.name[i] == 0) {
            h.nameLength = i;
            break;
        }
    h.attribute = b[19];
    h.dosTime = Le32(b + 15);
    h.hasDosTime = true;
    u32 packed = Le32(b + 7);
    h.originalSize = Le32(b + 11);
    if (pos + 2 <= base) {
        h.crc = Le16(b + pos);
        h.hasCrc = true;
        pos += 2;
    }
    if (h.level == 0) {
        h.packedSize = packed;
        u32 extra = base - pos;
        // PMarc keeps a comment there, not the Unix area.
        const bool pmarc = b[3] == 'p' && b[4] == 'm';
        if (extra >= 11 && b[pos] == 'U' && !pmarc) {
            u32 q = pos + (extra >= 12 ? 2 : 1);
            h.unixTime = Le32(b + q);
            h.hasUnixTime = true;
            h.unixMode = Le16(b + q + 4);
            h.hasUnixMode = true;
            h.uid = Le16(b + q + 6);
            h.gid = Le16(b + q + 8);
            h.hasOwner = true;
            h.osId = 'U';
        }
        h.dataOffset = offset + base;
        return Status::Ok;
    }
    // Level 1: OS id, then the first extended header's size ends the base header.
    if (pos + 3 > base)
        return Status::BadHeader;
    h.osId = b[pos];
    // LHARK writes level 1 with the OS id ' ', and its own stream under "-lh7-".
    if (h.method == Method::Lh7 && h.osId == ' ')
        h.method = Method::Lk7;
    ExtendedReader ext(src, h, 2);
    s = ext.Run(offset + base, Le16(b + base - 2));
    if (s != Status::Ok)
        return s;
    Settle(ext, h);
    if (ext.tooLarge)
        return Status::BadHeader;
    if (!ext.sizes64) {
        if (ext.total > packed)
            return Status::BadHeader;
        h.packedSize = packed - ext.total;
    }
    h.dataOffset = offset + base + ext.total;
    return Status::Ok;
}

Status ReadLevel23(const Source& src, fsize offset, const u8* b, Header& h) {
    const bool three = h.level == 3;
    const u32 base = three ? 32 : 26;
    u32 totalSize = three ? Le32(b + 24) : Le16(b);
    if (three && Le16(b) != 4)
        return Status::BadHeader;
    if (totalSize < base || totalSize > kMaxExtendedTotal)
        return Status::BadHeader;
    h.packedSize = Le32(b + 7);
    h.originalSize = Le32(b + 11);
    h.unixTime = Le32(b + 15);
    h.hasUnixTime = true;
    h.attribute = 0x20;
    h.crc = Le16(b + 21);
    h.hasCrc = true;
    h.osId = b[23];

    ExtendedReader ext(src, h, three ? 4 : 2);
    ext.crc = Crc16Update(0, b, base);
    ext.room = totalSize - base;
    u32 first = three ? Le32(b + 28) : Le16(b + 24);
    Status s = ext.Run(offset + base, first);
    if (s != Status::Ok)
        return s;
    Settle(ext, h);
    if (ext.tooLarge)
        return Status::BadHeader;
    u32 used = base + ext.total;
    if (used > totalSize) {
        // The declared size ends inside the chain. OS-9 LHA counts its headers 2 bytes short:
        // without a header CRC to say otherwise, the chain, read to its end, decides.
        if (ext.hasHeaderCrc)
            return Status::BadHeader;
        totalSize = used;
    }
    // Padding up to the total size counts for the CRC too.
    u8 pad[8];
    while (used < totalSize) {
        u32 k = totalSize - used < sizeof pad ? static_cast<u32>(totalSize - used) : 8;
        s = ext.Chunk(offset + used, pad, k, false);
        if (s != Status::Ok)
            return s;
        used += k;
    }
    if (ext.hasHeaderCrc && ext.crc != ext.headerCrc)
        return Status::BadChecksum;
    h.dataOffset = offset + totalSize;
    return Status::Ok;
}

} // namespace

Status ReadHeader(const Source& source, fsize offset, Header& h) {
    Clear(h);
    u8 b[32];
    i32 got = source.Read(offset, b, sizeof b);
    if (got < 0)
        return Status::ReadError;
    if (got == 0 || b[0] == 0)
        return Status::End;
    if (got < 22)
        return Status::Truncated;
    u32 n = static_cast<u32>(got);
    if (!MethodShape(b + 2))
        return Status::BadHeader;
    for (int i = 0; i < 5; ++i)
        h.methodId[i] = b[2 + i];
    h.method = MethodFromId(h.methodId);
    h.level = b[20];
    h.headerOffset = offset;
    Status s;
    if (h.level <= 1) {
        s = ReadLevel01(source, offset, b, n, h);
    } else if (h.level <= 3) {
        if (n < 32 && (h.level == 3 || n < 26))
            return Status::Truncated;
        s = ReadLevel23(source, offset, b, h);
    } else {
        return Status::BadHeader;
    }
    if (s != Status::Ok)
        return s;
#ifdef UNLHA_SMALL
    // Every offset must stay below 4 GiB.
    if (h.dataOffset < offset || h.packedSize > ~h.dataOffset)
        return Status::BadHeader;
#else
    constexpr u64 kLimit = 1ull << 62;
    if (h.packedSize >= kLimit || h.originalSize >= kLimit)
        return Status::BadHeader;
#endif
    h.nextOffset = h.dataOffset + h.packedSize;
    return Status::Ok;
}

} // namespace unlha::core
