#include "unlha/core/ArchiveFinder.h"

namespace unlha::core {
namespace {

bool Candidate(const u8* p) {
    // p points at a header's first byte; the method id "-???-" sits at p + 2.
    return p[2] == '-' && p[6] == '-' && p[3] >= 'a' && p[3] <= 'z' && p[20] <= 3;
}

bool Accept(const Source& source, fsize at, fsize fileSize, Header& h) {
    if (ReadHeader(source, at, h) != Status::Ok)
        return false;
    if (h.method == Method::Unknown)
        return false;
    return h.dataOffset <= fileSize && h.nextOffset <= fileSize;
}

} // namespace

Status FindArchive(const Source& source, fsize start, fsize limit, fsize fileSize, u8* buffer,
                   u32 bufferSize, fsize& found, Header& first) {
    if (bufferSize < 256)
        return Status::WindowTooSmall;
    if (limit > fileSize)
        limit = fileSize;
    // Windows overlap by 21 bytes so that a candidate's bytes 0..20 are always in one read.
    const u32 overlap = 21;
    fsize at = start;
    while (at < limit) {
        fsize rest = fileSize - at;
        u32 want = rest < bufferSize ? static_cast<u32>(rest) : bufferSize;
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
