#pragma once

#include "unlha/archive/ZoneDay.h"

#include <cstdint>
#include <unordered_map>

namespace unlha::cli {

// A calendar date and time of day.
struct CivilTime {
    int year, month, day, hour, minute, second;
};

// UTC seconds to local time for a whole listing: the zone is read once (tzset), and its
// offset is asked once per UTC day that occurs, not once per member. A day whose offset
// changes is split at the exact second of the change. (No zone changes its offset twice
// in one day and back again.)
class LocalClock {
public:
    LocalClock();
    CivilTime Local(std::int64_t utc);

private:
    // Seconds since 1970 (UTC plus an offset) to the calendar, without the zone.
    static CivilTime FromSeconds(std::int64_t seconds);

    const ZoneDay& DayOf(std::int64_t day);

    std::unordered_map<std::int64_t, ZoneDay> days_;
};

} // namespace unlha::cli
