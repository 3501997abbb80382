#include "unlha/cli/LocalClock.h"

#include <ctime>

namespace unlha::cli {
namespace {

constexpr std::int64_t kDay = kSecondsPerDay;

} // namespace

LocalClock::LocalClock() {
    ::tzset();
}

const ZoneDay& LocalClock::DayOf(std::int64_t day) {
    auto it = days_.find(day);
    if (it == days_.end())
        it = days_.emplace(day, ZoneDayOf(day)).first;
    return it->second;
}

CivilTime LocalClock::Local(std::int64_t utc) {
    const ZoneDay& d = DayOf(FloorDiv(utc, kDay));
    return FromSeconds(utc + (utc < d.change ? d.before : d.after));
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
