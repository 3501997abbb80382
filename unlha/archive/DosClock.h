#pragma once

#include "unlha/core/Header.h"
#include "unlha/core/Types.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace unlha {

// MS-DOS date and time (local) to Unix time, as mktime gives it with the DST flag unknown,
// without mktime's look at the zone file on every call: the zone is read once (tzset) and
// asked through localtime_r. A day's offsets are kept for the next member of the same day.
// A local time that a change of offset skips or gives twice is taken with the offset in
// effect before the change. (As the listing's clock, this assumes no zone changes its
// offset twice in one UTC day and back again.)
class DosClock {
public:
    DosClock();
    core::u32 ToUnix(core::u32 dosTime);

private:
    struct Span {
        std::int64_t start; // first UTC second of `offset`
        long offset;
    };
    void AddDay(std::int64_t day);
    void Load(std::int64_t localDay);

    std::int64_t localDay_ = INT64_MIN;
    std::vector<Span> spans_; // the offsets around localDay_, in order
};

// MS-DOS date and time (local) <-> Unix time; the zone is read once (see DosClock).
core::u32 UnixToDosTime(core::u32 unixTime);
core::u32 DosToUnixTime(core::u32 dosTime);

// The member's modification time as Unix time, from whatever the header holds.
core::u32 MemberUnixTime(const core::Header& h);
// Whether the header holds that time in UTC (a Unix or a Windows time), which then outranks
// its DOS time: that one is local to the zone it was written in.
bool HasUtcTime(const core::Header& h);

} // namespace unlha
