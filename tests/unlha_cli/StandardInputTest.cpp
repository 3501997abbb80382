// "-" as the archive: read from standard input, front to back, from a pipe.
#include "CliRun.h"

#include "LzhBuilder.h"

#include <gtest/gtest.h>

namespace clitest {
namespace {

fs::path Sample(const fs::path& d) {
    return WriteArchive(d / "A.LZH", {{"ONE.TXT", "one\n"},
                                      {"DOCS\xFF"
                                       "TWO.TXT",
                                       "two\n"}});
}

TEST(StandardInput, EveryReadingVerbTakesAPipe) {
    fs::path d = FreshDir("stdin");
    const std::string a = Q(Sample(d));
    for (const std::string verb : {"l", "v", "t", "t -v", "p", "p -v"}) {
        SCOPED_TRACE(verb);
        Ran file = Unlha(verb + " " + a);
        EXPECT_EQ(file.status, 0);
        for (const Ran& r : {Piped(d / "A.LZH", verb + " -"), Unlha(verb + " - <" + a)}) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, file.out);
            EXPECT_EQ(r.err, "");
        }
    }
    for (const std::string verb : {"x", "e"}) {
        SCOPED_TRACE(verb);
        fs::path out = FreshDir("stdinx");
        Ran r = Piped(d / "A.LZH", verb + " - " + Q(out));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(ReadText(out / (verb == "x" ? "DOCS/TWO.TXT" : "TWO.TXT")), "two\n");
        EXPECT_EQ(ReadText(out / "ONE.TXT"), "one\n");
    }
}

TEST(StandardInput, ASelfExtractorIsFoundInThePipe) {
    fs::path d = FreshDir("stdinsfx");
    std::string stub = "MZ" + std::string(70000, 'z'); // longer than one read
    lzhtest::WriteFile((d / "A.EXE").string(), stub + lzhtest::ReadFile(Sample(d).string()));
    Ran r = Piped(d / "A.EXE", "t -");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2 members OK\n");
    Ran p = Piped(d / "A.EXE", "p - ONE.TXT");
    EXPECT_EQ(p.out, "one\n");
}

// Members and a stub far larger than what the stream keeps at hand.
TEST(StandardInput, LargeMembersAfterALargeStub) {
    fs::path d = FreshDir("stdinbig");
    const std::string one = lzhtest::MixedData(5 << 20, 1), two = lzhtest::MixedData(3 << 20, 2);
    const std::string archive =
        lzhtest::ReadFile(WriteArchive(d / "A.LZH", {{"ONE.BIN", one}, {"TWO.BIN", two}}).string());
    lzhtest::WriteFile((d / "A.EXE").string(), "MZ" + std::string(3 << 20, 'z') + archive);
    Ran p = Piped(d / "A.EXE", "p -");
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_TRUE(p.out == one + two) << p.out.size();
    Ran l = Piped(d / "A.EXE", "l -q -");
    EXPECT_NE(l.out.find("TWO.BIN"), std::string::npos) << l.out;
    Ran t = Piped(d / "A.EXE", "p - TWO.BIN");
    EXPECT_TRUE(t.out == two) << t.out.size();
}

TEST(StandardInput, ACutArchiveOrNoArchiveFails) {
    fs::path d = FreshDir("stdincut");
    const std::string whole = lzhtest::ReadFile(
        WriteArchive(d / "A.LZH", {{"A.TXT", std::string(5000, 'a')}, {"B.TXT", "b"}}).string());
    lzhtest::WriteFile((d / "CUT.LZH").string(), whole.substr(0, 3000));
    for (const std::string verb : {"t", "l"}) {
        SCOPED_TRACE(verb);
        Ran file = Unlha(verb + " " + Q(d / "CUT.LZH"));
        Ran r = Piped(d / "CUT.LZH", verb + " -");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(file.status, 1);
        EXPECT_NE(r.err.find("(standard input): the archive is cut short"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("(0x8011)"), std::string::npos) << r.err;
    }
    Ran words = Unlha("t - </dev/null");
    EXPECT_EQ(words.status, 1);
    EXPECT_EQ(words.err, "unlha: (standard input): not an LZH archive (0x8007)\n");
}

TEST(StandardInput, RefusedWhereItCannotWork) {
    fs::path d = FreshDir("stdinno");
    const std::string a = Q(Sample(d));
    struct Case {
        std::string args, said;
    } cases[] = {
        {"s - " + Q(d) + "/", "s cannot read an archive from standard input"},
        {"t - - <" + a, "standard input can be read only once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Ran r = Unlha(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace clitest
