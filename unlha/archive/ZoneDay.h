#pragma once

#include <cstdint>

namespace unlha {

constexpr std::int64_t kSecondsPerDay = 86400;

// a / b, rounded down.
inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The local zone's UTC offsets over one UTC day: `before` from the day's start, `after` from
// `change`, its first second (the next day's start when the offset holds all day). Asked
// through localtime_r, which does not read the zone file again; call tzset once first. (No
// zone changes its offset twice in one day and back again.)
struct ZoneDay {
    long before;
    long after;
    std::int64_t change;
};
ZoneDay ZoneDayOf(std::int64_t day);

} // namespace unlha
