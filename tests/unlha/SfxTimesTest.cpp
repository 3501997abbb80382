#include "HostileNames.h"
#include "LibFixture.h"
#include "LzhBuilder.h"
#include "SfxTestSupport.h"
#include "unlha/archive/ArchiveFile.h"
#include "unlha/archive/DosClock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace unlhatest;

namespace {

// The DOS time of `t` in the zone UTC + `offset` hours.
std::uint32_t DosAt(std::time_t t, int offset) {
    t += offset * 3600;
    std::tm tm{};
    gmtime_r(&t, &tm);
    return (std::uint32_t((tm.tm_year - 80) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday) << 16) |
           (tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
}

std::string Le32(std::uint32_t v) {
    std::string s;
    lzhtest::Le(s, v, 4);
    return s;
}

// The member times of an archive, as instants.
std::vector<std::uint32_t> Times(const std::string& bytes) {
    fs::path p = FreshDir("times") / "part.lzh";
    lzhtest::WriteFile(p.string(), bytes);
    std::vector<std::uint32_t> times;
    auto a = unlha::ArchiveFile::Open(p.string());
    if (!a || a->Locate() != unlha::core::Status::Ok)
        return times;
    a->ForEach([&](const unlha::core::Header& h) {
        times.push_back(unlha::MemberUnixTime(h));
        return unlha::core::Status::Ok;
    });
    return times;
}

} // namespace

// Every header level carries the member's instant; DOS times hold it to 2 seconds.
TEST(SfxTimes, EveryLevelCarriesTheSameInstant) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    const std::uint32_t t = 1593543935; // 2020-06-30 18:05:35 UTC, summer time here
    // A Unix tool an hour east of here wrote the DOS time; its Unix time is the instant.
    auto level1 = lzhtest::Stored("a.txt", "alpha", 1);
    level1.time = DosAt(t, 3);
    level1.extraExtended = {"\x54" + Le32(t)};
    auto level0 = lzhtest::Stored("a.txt", "alpha", 0);
    level0.time = DosAt(t, 3);
    auto level2 = lzhtest::Stored("a.txt", "alpha", 2);
    level2.time = t;
    auto dosOnly = lzhtest::Stored("a.txt", "alpha", 1);
    dosOnly.time = DosAt(t, 2); // local time here
    const struct {
        const char* what;
        std::string bytes;
        std::uint32_t instant;
    } cases[] = {
        {"level 1, Unix time", lzhtest::Archive({level1}), t},
        {"level 0, Unix area",
         lzhtest::WithUnixArea(lzhtest::Member(level0), 0100644, t) + std::string(1, '\0'), t},
        {"level 2", lzhtest::Archive({level2}), t},
        {"level 1, DOS time only", lzhtest::Archive({dosOnly}), t & ~1u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Times(c.bytes), std::vector<std::uint32_t>{c.instant});
        for (int level : {0, 1, 2}) {
            SCOPED_TRACE(level);
            fs::path dir = FreshDir("times-out");
            lzhtest::WriteFile((dir / "FOO.LZH").string(), c.bytes);
            std::string report;
            ASSERT_EQ(Library::Get().Run("s -+ -gm" + std::to_string(level) + " " +
                                             (dir / "FOO.LZH").string() + " " + dir.string() + "/",
                                         &report),
                      0)
                << report;
            const std::uint32_t instant = level == 2 ? c.instant : c.instant & ~1u;
            EXPECT_EQ(Times(ArchivePart(dir / "FOO.EXE", 0)), std::vector<std::uint32_t>{instant});
        }
    }
}
