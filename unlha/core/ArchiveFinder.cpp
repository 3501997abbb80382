#include "unlha/core/ArchiveFinder.h"

namespace unlha::core {
namespace {

// Bytes 0..20 of a candidate are always in the buffer: blocks overlap by this much.
constexpr u32 kOverlap = 21;
constexpr fsize kBudgetBase = 65536;

u16 Le16(const u8* p) {
    return static_cast<u16>(p[0] | (p[1] << 8));
}
u32 Le32(const u8* p) {
    return p[0] | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24);
}

bool IdByte(u8 c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A method id, "-" letter, two letters or digits, "-", at offset 2. A damaged level byte
// does not make the file something else.
bool HeaderShaped(const u8* p, u32 avail) {
    return avail >= 7 && p[2] == '-' && p[6] == '-' && p[3] >= 'a' && p[3] <= 'z' && IdByte(p[4]) &&
           IdByte(p[5]);
}

// Checks that need no read: what every header that ReadHeader takes, of a known method and
// lying inside the file, has. `avail` bytes from p are in the buffer (at least kOverlap).
bool Plausible(const u8* p, u32 avail, fsize at, fsize fileSize) {
    if (p[2] != '-' || p[6] != '-' || p[20] > 3 || MethodFromId(p + 2) == Method::Unknown)
        return false;
    const fsize room = fileSize - at;
    if (p[20] <= 1) {
        u32 base = p[0] + 2u;
        if (base < 24 || base > room)
            return false;
        if (base <= avail) {
            u8 sum = 0;
            for (u32 i = 2; i < base; ++i)
                sum = static_cast<u8>(sum + p[i]);
            return sum == p[1];
        }
        return true;
    }
    if (p[20] == 2)
        return Le16(p) >= 24 && Le16(p) <= room;
    if (p[0] != 4 || p[1] != 0)
        return false;
    return avail < 28 || Le32(p + 24) <= room;
}

// The reads that judging candidates takes, paid from a budget; a read past it fails.
struct Meter {
    const Source* inner;
    fsize left;

    static i32 Read(void* self, fsize offset, u8* buffer, u32 count) {
        auto* m = static_cast<Meter*>(self);
        if (count > m->left) {
            m->left = 0;
            return -1;
        }
        m->left -= count;
        return m->inner->Read(offset, buffer, count);
    }
    bool Spent() const { return left == 0; }
};

fsize Budget(fsize span) {
    const fsize most = ~fsize(0);
    return span > (most - kBudgetBase) / 4 ? most : span * 4 + kBudgetBase;
}

enum class Verdict { Valid, Invalid, Spent, ReadFailed };

Verdict Judge(const Source& metered, const Meter& meter, fsize at, fsize fileSize, Header& h) {
    Status s = ReadHeader(metered, at, h);
    if (s == Status::ReadError)
        return meter.Spent() ? Verdict::Spent : Verdict::ReadFailed;
    if (s != Status::Ok) // the method is known: Plausible() saw to that
        return Verdict::Invalid;
    return h.dataOffset <= fileSize && h.nextOffset <= fileSize ? Verdict::Valid : Verdict::Invalid;
}

enum class Chain { ToEnd, Short, Spent };

// Follows the members after `h` (a valid header, then scratch).
Chain Walk(const Source& metered, const Meter& meter, fsize fileSize, Header& h) {
    fsize pos = h.nextOffset;
    for (;;) {
        if (pos == fileSize)
            return Chain::ToEnd;
        Status s = ReadHeader(metered, pos, h);
        if (s == Status::End)
            return pos + 1 == fileSize ? Chain::ToEnd : Chain::Short;
        if (s == Status::ReadError && meter.Spent())
            return Chain::Spent;
        if (s != Status::Ok || h.nextOffset > fileSize || h.nextOffset <= pos)
            return Chain::Short;
        pos = h.nextOffset;
    }
}

// The member offsets of the last chain that fell short, followed along with the scan, so
// that its later members are not walked again: their chains fall short too.
struct ShortChain {
    bool live = false;
    fsize next = 0;

    // True when `at` is one of the chain's members.
    bool Holds(const Source& metered, fsize at, fsize fileSize, Header& scratch) {
        while (live && next < at) {
            if (ReadHeader(metered, next, scratch) != Status::Ok || scratch.nextOffset <= next ||
                scratch.nextOffset > fileSize)
                live = false;
            else
                next = scratch.nextOffset;
        }
        return live && next == at;
    }
};

constexpr fsize kNone = ~fsize(0);

Status Search(const Source& source, fsize start, fsize limit, fsize fileSize, u8* buffer,
              u32 bufferSize, bool preferWhole, fsize& found, Header& first) {
    if (bufferSize < 256)
        return Status::WindowTooSmall;
    if (limit > fileSize)
        limit = fileSize;
    Meter meter{&source, Budget(limit > start ? limit - start : 0)};
    const Source metered{&meter, &Meter::Read};
    ShortChain shortChain;
    fsize firstValid = kNone, chosen = kNone;
    bool stop = false;
    fsize at = start;
    while (at < limit && !stop) {
        fsize rest = fileSize - at;
        u32 want = rest < bufferSize ? static_cast<u32>(rest) : bufferSize;
        i32 got = source.Read(at, buffer, want);
        if (got < 0)
            return Status::ReadError;
        if (static_cast<u32>(got) < kOverlap)
            break;
        u32 last = static_cast<u32>(got) - kOverlap;
        for (u32 i = 0; i <= last && !stop; ++i) {
            const fsize pos = at + i;
            if (pos >= limit) {
                stop = true;
                break;
            }
            if (!Plausible(buffer + i, static_cast<u32>(got) - i, pos, fileSize))
                continue;
            // ReadHeader uses `first` as scratch only; the buffer is untouched.
            if (preferWhole && shortChain.Holds(metered, pos, fileSize, first))
                continue;
            Verdict v = Judge(metered, meter, pos, fileSize, first);
            if (v == Verdict::ReadFailed)
                return Status::ReadError;
            if (v == Verdict::Spent)
                stop = true;
            if (v != Verdict::Valid)
                continue;
            if (firstValid == kNone)
                firstValid = pos;
            if (!preferWhole) {
                chosen = pos;
                stop = true;
                break;
            }
            const fsize after = first.nextOffset;
            Chain c = Walk(metered, meter, fileSize, first);
            if (c == Chain::ToEnd) {
                chosen = pos;
                stop = true;
            } else if (c == Chain::Spent) {
                stop = true;
            } else {
                shortChain.live = true;
                shortChain.next = after;
            }
        }
        at += last + 1;
    }
    if (chosen == kNone)
        chosen = firstValid;
    if (chosen == kNone)
        return Status::End;
    found = chosen;
    return ReadHeader(source, chosen, first);
}

} // namespace

Status FindArchive(const Source& source, fsize start, fsize limit, fsize fileSize, u8* buffer,
                   u32 bufferSize, fsize& found, Header& first) {
    return Search(source, start, limit, fileSize, buffer, bufferSize, false, found, first);
}

Status LocateArchive(const Source& source, fsize fileSize, u8* buffer, u32 bufferSize, fsize& found,
                     Header& first) {
    u8 head[7];
    i32 got = source.Read(0, head, sizeof head);
    if (got < 0)
        return Status::ReadError;
    // PMarc's self-extractor begins with a pseudo-header of the method "-pms-": program bytes.
    const bool pmarcSfx = got == 7 && head[3] == 'p' && head[4] == 'm' && head[5] == 's';
    if (!HeaderShaped(head, static_cast<u32>(got)) || pmarcSfx)
        return Search(source, 0, fileSize, fileSize, buffer, bufferSize, true, found, first);
    found = 0;
    Status s = ReadHeader(source, 0, first);
    if (s == Status::End)
        return Status::BadHeader; // a header of size 0
    if (s != Status::Ok)
        return s;
    if (first.dataOffset > fileSize || first.nextOffset > fileSize)
        return Status::Truncated;
    return Status::Ok;
}

} // namespace unlha::core
