#include "unlha/core/ArchiveFinder.h"

namespace unlha::core {
namespace {

bool Candidate(const u8* p) {
    // p points at a header's first byte; the method id "-???-" sits at p + 2.
    return p[2] == '-' && p[6] == '-' && p[3] >= 'a' && p[3] <= 'z' && p[20] <= 3;
}

bool Accept(const Source& source, u64 at, u64 fileSize, Header& h) {
    if (ReadHeader(source, at, h) != Status::Ok)
        return false;
    if (h.method == Method::Unknown)
        return false;
    return h.dataOffset <= fileSize && h.nextOffset <= fileSize;
}

} // namespace

Status FindArchive(const Source& source, u64 start, u64 limit, u64 fileSize, u8* buffer,
                   u32 bufferSize, u64& found, Header& first) {
    if (bufferSize < 256)
        return Status::WindowTooSmall;
    if (limit > fileSize)
        limit = fileSize;
    // Windows overlap by 21 bytes so that a candidate's bytes 0..20 are always in one read.
    const u32 overlap = 21;
    u64 at = start;
    while (at < limit) {
        u64 want64 = fileSize - at;
        u32 want = want64 < bufferSize ? static_cast<u32>(want64) : bufferSize;
        i32 got = source.Read(at, buffer, want);
        if (got < 0)
            return Status::ReadError;
        if (static_cast<u32>(got) < overlap)
            break;
        u32 last = static_cast<u32>(got) - overlap;
        for (u32 i = 0; i <= last; ++i) {
            if (at + i >= limit)
                return Status::End;
            if (Candidate(buffer + i) && Accept(source, at + i, fileSize, first)) {
                found = at + i;
                return Status::Ok;
            }
            // ReadHeader used `first` as scratch only; the buffer is untouched.
        }
        at += last + 1;
    }
    return Status::End;
}

} // namespace unlha::core
