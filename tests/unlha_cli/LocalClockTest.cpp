// The listing's clock gives what localtime_r gives, in zones with and without changes.
#include "unlha/cli/LocalClock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <random>

namespace {

using unlha::cli::LocalClock;

TEST(LocalClock, MatchesLocaltimeInManyZones) {
    const char* zones[] = {
        "UTC",          "Europe/Berlin",    "America/New_York", "Asia/Tokyo", "Australia/Lord_Howe",
        "Asia/Kolkata", "America/St_Johns", "Pacific/Apia"};
    std::mt19937_64 random(7);
    for (const char* zone : zones) {
        SCOPED_TRACE(zone);
        ::setenv("TZ", zone, 1);
        LocalClock clock;
        std::vector<std::int64_t> times = {0, 315532800, 2147483647, 4102444800};
        for (int i = 0; i < 3000; ++i)
            times.push_back(static_cast<std::int64_t>(random() % 4102444800ull));
        // Every half hour across two years: every change of offset is crossed.
        for (std::int64_t t = 1577836800; t < 1640995200; t += 1799)
            times.push_back(t);
        for (std::int64_t t : times) {
            std::time_t tt = static_cast<std::time_t>(t);
            std::tm tm{};
            ASSERT_TRUE(localtime_r(&tt, &tm));
            auto c = clock.Local(t);
            ASSERT_EQ(c.year, tm.tm_year + 1900) << t;
            ASSERT_EQ(c.month, tm.tm_mon + 1) << t;
            ASSERT_EQ(c.day, tm.tm_mday) << t;
            ASSERT_EQ(c.hour, tm.tm_hour) << t;
            ASSERT_EQ(c.minute, tm.tm_min) << t;
            ASSERT_EQ(c.second, tm.tm_sec) << t;
        }
    }
    ::unsetenv("TZ");
}

} // namespace
