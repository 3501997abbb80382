#pragma once

#include "unlha/core/Lzh.h"

// The header walk both Windows stubs make over their archive.
namespace stubwalk {

// Reads the header at `offset` into `h` and moves `offset` to the next one: Ok for a member,
// End after the last one, or why the header does not read.
inline unlha::core::Status Next(const unlha::core::Source& source, unlha::core::fsize& offset,
                                unlha::core::Header& h) {
    const unlha::core::Status s = unlha::core::ReadHeader(source, offset, h);
    if (s == unlha::core::Status::Ok)
        offset = h.nextOffset;
    return s;
}

// Counts the file members from `start`: Ok, or why a header does not read.
template <class Count>
unlha::core::Status CountFiles(const unlha::core::Source& source, unlha::core::fsize start,
                               unlha::core::Header& h, Count& files) {
    files = 0;
    for (;;) {
        const unlha::core::Status s = Next(source, start, h);
        if (s != unlha::core::Status::Ok)
            return s == unlha::core::Status::End ? unlha::core::Status::Ok : s;
        if (!h.IsDirectory())
            ++files;
    }
}

} // namespace stubwalk
