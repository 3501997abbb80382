/*
 * Compares the local zone's offset in the first and last second of a UTC day and, when they
 * differ, finds the second of the change by halving the day.
 */
#include "unlha/archive/ZoneDay.h"

#include <ctime>

namespace unlha {
namespace {

long OffsetAt(std::int64_t utc) {
    std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return 0;
    return tm.tm_gmtoff;
}

} // namespace

ZoneDay ZoneDayOf(std::int64_t day) {
    const std::int64_t start = day * kSecondsPerDay, end = start + kSecondsPerDay - 1;
    ZoneDay z{OffsetAt(start), OffsetAt(end), end + 1};
    if (z.before == z.after)
        return z;
    // hi keeps the later offset throughout, so lo and hi meet on its first second, after at most
    // 17 halvings of 86400 seconds.
    std::int64_t lo = start, hi = end;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (OffsetAt(mid) == z.after)
            hi = mid;
        else
            lo = mid + 1;
    }
    z.change = lo;
    return z;
}

} // namespace unlha
