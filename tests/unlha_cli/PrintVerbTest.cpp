// p: the members' contents on standard output, nothing else there.
#include "CliRun.h"

#include "LzhBuilder.h"

#include <gtest/gtest.h>

namespace clitest {
namespace {

fs::path ThreeFiles(const fs::path& d) {
    return WriteArchive(d / "A.LZH", {{"ONE.TXT", "one\n"},
                                      {"DOCS\xFF"
                                       "TWO.TXT",
                                       "two\n"},
                                      {"PIC.BMP", std::string("\0\1\2", 3)}});
}

TEST(PrintVerb, WritesTheContentsInArchiveOrder) {
    fs::path d = FreshDir("p");
    const std::string a = Q(ThreeFiles(d));
    struct Case {
        std::string args, out;
    } cases[] = {
        {"p " + a, "one\ntwo\n" + std::string("\0\1\2", 3)},
        {"p " + a + " '*.txt'", "one\ntwo\n"},
        {"p " + a + " DOCS", "two\n"},
        {"p -v " + a + " PIC.BMP", std::string("\0\1\2", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Ran r = Unlha(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST(PrintVerb, ErrorsGoToStderrOnly) {
    fs::path d = FreshDir("perr");
    auto bad = lzhtest::Stored("B.TXT", "bbbb");
    bad.crc ^= 1;
    lzhtest::WriteFile((d / "A.LZH").string(), lzhtest::Archive({lzhtest::Stored("A.TXT", "a"), bad,
                                                                 lzhtest::Stored("C.TXT", "c")}));
    Ran r = Unlha("p " + Q(d / "A.LZH"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "abbbbc"); // the data is out before its CRC is known
    EXPECT_EQ(r.err, "unlha: " + (d / "A.LZH").string() + ": CRC error: B.TXT (0x8009)\n");
    Ran none = Unlha("p " + Q(ThreeFiles(d)) + " '*.EXE'");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "unlha: *.EXE: no member matches\n");
    Ran usage = Unlha("p");
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("p needs an archive"), std::string::npos) << usage.err;
}

} // namespace
} // namespace clitest
