#include "unlha/archive/DosClock.h"

#include "unlha/archive/ZoneDay.h"

#include <ctime>
#include <mutex>

namespace unlha {
namespace {

constexpr std::int64_t kDay = kSecondsPerDay;
// No zone is further than this from UTC.
constexpr std::int64_t kMostOffset = 16 * 3600;
// 1970-01-01 in Windows time (100 ns since 1601).
constexpr std::uint64_t kUnixEpochFileTime = 116444736000000000ull;

// Days since 1970-01-01 of the first of `month` (1-12) in `year`, proleptic Gregorian.
std::int64_t DaysFromCivil(std::int64_t year, int month) {
    year -= month <= 2;
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yoe = year - era * 400;
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

DosClock::DosClock() {
    ::tzset();
}

void DosClock::AddDay(std::int64_t day) {
    const ZoneDay z = ZoneDayOf(day);
    if (spans_.empty() || spans_.back().offset != z.before)
        spans_.push_back({day * kDay, z.before});
    if (z.before != z.after)
        spans_.push_back({z.change, z.after});
}

void DosClock::Load(std::int64_t localDay) {
    spans_.clear();
    const std::int64_t first = localDay * kDay - kMostOffset;
    const std::int64_t last = (localDay + 1) * kDay + kMostOffset - 1;
    for (std::int64_t d = FloorDiv(first, kDay); d <= FloorDiv(last, kDay); ++d)
        AddDay(d);
    localDay_ = localDay;
}

core::u32 DosClock::ToUnix(core::u32 dos) {
    // Fields out of their ranges carry over, as mktime takes them.
    const int month = static_cast<int>((dos >> 21) & 0x0F) - 1;
    const std::int64_t year = ((dos >> 25) & 0x7F) + 1980 + FloorDiv(month, 12);
    const std::int64_t days = DaysFromCivil(year, month - 12 * FloorDiv(month, 12) + 1) +
                              static_cast<std::int64_t>((dos >> 16) & 0x1F) - 1;
    const std::int64_t local =
        days * kDay + ((dos >> 11) & 0x1F) * 3600 + ((dos >> 5) & 0x3F) * 60 + (dos & 0x1F) * 2;
    if (FloorDiv(local, kDay) != localDay_)
        Load(FloorDiv(local, kDay));
    std::int64_t t = local - spans_.front().offset;
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        const std::int64_t at = local - spans_[i].offset;
        if (at < spans_[i].start) {
            // Skipped by a change: the offset before it.
            t = i ? local - spans_[i - 1].offset : at;
            break;
        }
        t = at;
        if (i + 1 == spans_.size() || at < spans_[i + 1].start)
            break; // the first of two is taken when a change gives the time twice
    }
    return t < 0 ? 0 : static_cast<core::u32>(t);
}

core::u32 UnixToDosTime(core::u32 unixTime) {
    std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm tm{};
    if (!localtime_r(&t, &tm) || tm.tm_year < 80)
        return (1u << 21) | (1u << 16); // 1980-01-01
    unsigned date = ((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday;
    unsigned time = (tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2);
    return (date << 16) | time;
}

core::u32 DosToUnixTime(core::u32 dosTime) {
    // Shared by threads under a lock: a thread_local clock trips LeakSanitizer's tracer.
    static std::mutex lock;
    static DosClock clock;
    const std::lock_guard<std::mutex> hold(lock);
    return clock.ToUnix(dosTime);
}

bool HasUtcTime(const core::Header& h) {
    return h.hasUnixTime || (h.hasFileTime && h.fileTime >= kUnixEpochFileTime);
}

core::u32 MemberUnixTime(const core::Header& h) {
    if (h.hasUnixTime)
        return h.unixTime;
    if (h.hasFileTime && h.fileTime >= kUnixEpochFileTime)
        return static_cast<core::u32>((h.fileTime - kUnixEpochFileTime) / 10000000ull);
    if (h.hasDosTime)
        return DosToUnixTime(h.dosTime);
    return 0;
}

} // namespace unlha
