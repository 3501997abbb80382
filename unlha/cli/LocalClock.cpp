#include "unlha/cli/LocalClock.h"

#include <ctime>

namespace unlha::cli {
namespace {

constexpr std::int64_t kDay = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

LocalClock::LocalClock() {
    ::tzset();
}

long LocalClock::OffsetAt(std::int64_t utc) {
    std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return 0;
    return tm.tm_gmtoff;
}

const LocalClock::Day& LocalClock::DayOf(std::int64_t day) {
    auto it = days_.find(day);
    if (it != days_.end())
        return it->second;
    const std::int64_t start = day * kDay, end = start + kDay - 1;
    Day d{OffsetAt(start), OffsetAt(end), end + 1};
    if (d.offsetBefore != d.offsetAfter) {
        // The first second with the later offset.
        std::int64_t lo = start, hi = end;
        while (lo < hi) {
            std::int64_t mid = lo + (hi - lo) / 2;
            if (OffsetAt(mid) == d.offsetAfter)
                hi = mid;
            else
                lo = mid + 1;
        }
        d.change = lo;
    }
    return days_.emplace(day, d).first->second;
}

CivilTime LocalClock::Local(std::int64_t utc) {
    const Day& d = DayOf(FloorDiv(utc, kDay));
    return FromSeconds(utc + (utc < d.change ? d.offsetBefore : d.offsetAfter));
}

CivilTime LocalClock::FromSeconds(std::int64_t s) {
    // Days to a civil date (proleptic Gregorian), after H. Hinnant's days_from_civil inverse.
    std::int64_t days = FloorDiv(s, kDay);
    std::int64_t rest = s - days * kDay;
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
    return {year,
            month,
            day,
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

} // namespace unlha::cli
