// l and v: columns, the total line, and names as stored next to what x writes.
#include "CliRun.h"

#include "LzhBuilder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace clitest {
namespace {

TEST(List, TotalLineSumsTheMembers) {
    fs::path d = FreshDir("total");
    WriteArchive(d / "A.LZH", {{"A.TXT", "12345"},
                               {"DOCS\xFF"
                                "B.TXT",
                                "1234567"}});
    Ran r = Unlha("l " + Q(d / "A.LZH"));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("-lh0-            5            5  "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("DOCS/B.TXT\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nTotal           12           12  2 members\n"), std::string::npos)
        << r.out;
}

TEST(List, DetailedFormShowsEveryField) {
    fs::path d = FreshDir("detailed");
    auto m = lzhtest::Stored("R.TXT", "ratio text", 1);
    m.time = (45u << 25) | (3u << 21) | (4u << 16) | (5u << 11) | (6u << 5) | 7u; // 2025-03-04
    lzhtest::WriteFile((d / "A.LZH").string(), lzhtest::Archive({m}));
    char crc[8];
    std::snprintf(crc, sizeof crc, "%04X", lzhtest::Crc16("ratio text"));
    for (const char* verb : {"v", "l -v"}) {
        SCOPED_TRACE(verb);
        Ran r = Unlha(std::string(verb) + " " + Q(d / "A.LZH"));
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("METHD       PACKED     ORIGINAL  RATIO CRC  OS     LV TIME"),
                  std::string::npos)
            << r.out;
        // An MS-DOS time is local already and shows as it is stored.
        std::string line = std::string("-lh0-           10           10 100.0% ") + crc +
                           " MS-DOS  1 2025-03-04 05:06:14  R.TXT\n";
        EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\nTotal           10           10 100.0% 1 member\n"),
                  std::string::npos)
            << r.out;
    }
}

TEST(List, NamesAsExtractionWritesThem) {
    struct Case {
        std::string stored;  // raw bytes
        std::string shown;   // the start of the NAME column
        std::string written; // relative path x makes, empty when none
    } cases[] = {
        {"\x83\x65\x83\x58\x83\x67.TXT", "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.TXT\n",
         "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.TXT"},               // CP932 テスト
        {"\x95\x5C.TXT", "\xE8\xA1\xA8.TXT\n", "\xE8\xA1\xA8.TXT"}, // 表: 0x5C trail byte
        {"BEL\x07.TXT", "BEL_.TXT\n", "BEL_.TXT"},
        {"..\xFF..\xFFUP.TXT", "UP.TXT  (stored name made safe)\n", "UP.TXT"},
        {"\xFFROOT.TXT", "ROOT.TXT  (stored name made safe)\n", "ROOT.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        fs::path d = FreshDir("names");
        WriteArchive(d / "A.LZH", {{c.stored, "data"}});
        Ran l = Unlha("l " + Q(d / "A.LZH"));
        EXPECT_EQ(l.status, 0);
        EXPECT_NE(l.out.find(" " + c.shown), std::string::npos) << l.out;
        Ran x = Unlha("x " + Q(d / "A.LZH") + " " + Q(d / "out"));
        EXPECT_EQ(x.status, 0) << x.err;
        EXPECT_TRUE(fs::is_regular_file(d / "out" / c.written)) << x.err;
    }
}

TEST(List, UnixTimesShowInTheLocalZone) {
    fs::path d = FreshDir("zone");
    auto m = lzhtest::Stored("Z.TXT", "z", 2);
    m.time = 1509949440; // 2017-11-06 06:24:00 UTC
    lzhtest::WriteFile((d / "A.LZH").string(), lzhtest::Archive({m}));
    struct Case {
        const char* zone;
        const char* shown;
    } cases[] = {{"UTC", "2017-11-06 06:24:00"},
                 {"Asia/Tokyo", "2017-11-06 15:24:00"},
                 {"America/New_York", "2017-11-06 01:24:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ::setenv("TZ", c.zone, 1);
        Ran r = Unlha("v " + Q(d / "A.LZH"));
        EXPECT_NE(r.out.find(c.shown), std::string::npos) << r.out;
    }
    ::unsetenv("TZ");
}

} // namespace
} // namespace clitest
