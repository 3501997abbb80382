// DOS times to Unix time once per process give what mktime gives, across changes of offset.
#include "unlha/archive/DosClock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using unlha::DosClock;

unsigned Dos(int year, int month, int day, int hour, int minute, int second) {
    return (unsigned(year - 1980) << 25) | (unsigned(month) << 21) | (unsigned(day) << 16) |
           (unsigned(hour) << 11) | (unsigned(minute) << 5) | unsigned(second / 2);
}

long MkTime(unsigned dos) {
    std::tm tm{};
    tm.tm_year = static_cast<int>(((dos >> 25) & 0x7F) + 80);
    tm.tm_mon = static_cast<int>((dos >> 21) & 0x0F) - 1;
    tm.tm_mday = static_cast<int>((dos >> 16) & 0x1F);
    tm.tm_hour = static_cast<int>((dos >> 11) & 0x1F);
    tm.tm_min = static_cast<int>((dos >> 5) & 0x3F);
    tm.tm_sec = static_cast<int>((dos & 0x1F) * 2);
    tm.tm_isdst = -1;
    return static_cast<long>(std::mktime(&tm));
}

// Whether `t` shows as hour:minute:second, and no other instant near it shows as `t` does:
// the time of day is neither skipped nor given twice by a change of offset.
bool OnlyInstant(long t, int hour, int minute, int second) {
    auto show = [](long u) {
        std::time_t tt = u;
        std::tm tm{};
        localtime_r(&tt, &tm);
        return std::make_tuple(tm.tm_year, tm.tm_yday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    };
    const auto shown = show(t);
    if (std::get<2>(shown) != hour || std::get<3>(shown) != minute || std::get<4>(shown) != second)
        return false;
    for (long d : {-7200L, -3600L, -1800L, 1800L, 3600L, 7200L})
        if (show(t + d) == shown)
            return false;
    return true;
}

class DosClockTest : public ::testing::Test {
protected:
    void Zone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    void TearDown() override {
        ::unsetenv("TZ");
        ::tzset();
    }
};

TEST_F(DosClockTest, AroundChangesAsMktime) {
    struct Day {
        const char* zone;
        int year, month, day;
    };
    const Day days[] = {
        {"Europe/Berlin", 2021, 3, 27},      {"Europe/Berlin", 2021, 3, 28},
        {"Europe/Berlin", 2021, 10, 30},     {"Europe/Berlin", 2021, 10, 31},
        {"Europe/Berlin", 1980, 4, 6},       {"Europe/Berlin", 2037, 3, 29},
        {"Asia/Tokyo", 2021, 3, 28},         {"Asia/Tokyo", 1980, 1, 1},
        {"Australia/Lord_Howe", 2021, 4, 4}, {"Australia/Lord_Howe", 2021, 10, 3},
        {"America/New_York", 2021, 3, 14},   {"UTC", 2000, 2, 29},
    };
    for (const Day& d : days) {
        Zone(d.zone);
        DosClock clock;
        for (int minute = 0; minute < 24 * 60; minute += 10)
            for (int second : {0, 58}) {
                const unsigned dos = Dos(d.year, d.month, d.day, minute / 60, minute % 60, second);
                const long want = MkTime(dos);
                if (!OnlyInstant(want, minute / 60, minute % 60, second))
                    continue; // skipped or given twice: below
                ASSERT_EQ(long(clock.ToUnix(dos)), want)
                    << d.zone << " " << d.year << "-" << d.month << "-" << d.day << " "
                    << minute / 60 << ":" << minute % 60 << ":" << second;
            }
    }
}

TEST_F(DosClockTest, SkippedAndTwiceGivenTimesTakeTheOffsetBefore) {
    struct Case {
        const char* zone;
        unsigned dos;
        long want;
    };
    const Case cases[] = {
        // 02:00-03:00 does not occur: as 01:30 UTC (CET, +1 h).
        {"Europe/Berlin", Dos(2021, 3, 28, 2, 30, 0), 1616895000},
        {"Europe/Berlin", Dos(2021, 3, 28, 1, 59, 58), 1616893198},
        {"Europe/Berlin", Dos(2021, 3, 28, 3, 0, 0), 1616893200},
        // 02:00-03:00 occurs twice: the first time (CEST, +2 h).
        {"Europe/Berlin", Dos(2021, 10, 31, 2, 30, 0), 1635640200},
        {"Europe/Berlin", Dos(2021, 10, 31, 3, 0, 0), 1635645600},
        // No change at all.
        {"Asia/Tokyo", Dos(2021, 10, 31, 2, 30, 0), 1635615000},
        // Half an hour back at 02:00: 01:30-02:00 occurs twice, first at +11 h.
        {"Australia/Lord_Howe", Dos(2021, 4, 4, 1, 45, 0), 1617461100},
    };
    for (const Case& c : cases) {
        Zone(c.zone);
        DosClock clock;
        EXPECT_EQ(long(clock.ToUnix(c.dos)), c.want) << c.zone << " " << std::hex << c.dos;
    }
}

TEST_F(DosClockTest, FieldsOutOfRangeCarryOverAsMktime) {
    Zone("Europe/Berlin");
    DosClock clock;
    const unsigned cases[] = {
        Dos(1999, 0, 1, 12, 0, 0),    // month 0: December before
        Dos(1999, 13, 1, 12, 0, 0),   // month 13
        Dos(1999, 15, 31, 12, 0, 0),  // month 15, day 31
        Dos(2001, 2, 31, 12, 0, 0),   // February 31st
        Dos(2000, 3, 0, 12, 0, 0),    // day 0 of a leap March
        Dos(2021, 6, 30, 31, 63, 62), // hour 31, minute 63, second 62
        Dos(1980, 1, 1, 0, 0, 0),     Dos(2107, 12, 31, 23, 59, 58), 0u,
    };
    for (unsigned dos : cases)
        EXPECT_EQ(clock.ToUnix(dos), static_cast<unsigned>(MkTime(dos))) << std::hex << dos;
}

TEST_F(DosClockTest, DaysInAnyOrder) {
    Zone("Europe/Berlin");
    DosClock clock;
    const unsigned dates[] = {Dos(2021, 10, 31, 4, 0, 0), Dos(1985, 7, 1, 9, 0, 0),
                              Dos(2021, 10, 31, 4, 0, 2), Dos(2040, 1, 2, 0, 0, 0),
                              Dos(1985, 7, 1, 23, 59, 58)};
    for (unsigned dos : dates)
        EXPECT_EQ(long(clock.ToUnix(dos)), MkTime(dos)) << std::hex << dos;
}

} // namespace
