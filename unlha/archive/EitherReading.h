#pragma once

#include "unlha/core/Header.h"

#include <functional>
#include <memory>

namespace unlha {

// Decodes a member with `decode(header)`. One whose "-lh7-" id may hold either stream
// (core::SharesLh7Id) and that fails under the reading its header's rule chose is decoded
// again under the other, after `restart` where the first try wrote something (`wrote`), and
// taken when its CRC is right; else the first failure stands. `reading` gets the one taken.
template <class Decode>
core::Status DecodeEitherReading(const core::Header& header, Decode&& decode, bool wrote,
                                 const std::function<bool()>& restart,
                                 core::Method* reading = nullptr) {
    if (reading)
        *reading = header.method;
    const core::Status s = decode(header);
    const bool again = s == core::Status::CorruptData || s == core::Status::CrcMismatch;
    if (!again || !core::SharesLh7Id(header) || (wrote && !(restart && restart())))
        return s;
    auto other = std::make_unique<core::Header>(header); // large: not on the stack
    other->method = core::OtherLh7Reading(header.method);
    if (decode(*other) != core::Status::Ok)
        return s;
    if (reading)
        *reading = other->method;
    return core::Status::Ok;
}

} // namespace unlha
