// t, x and e as a user runs them.
#include "CliRun.h"

#include "LzhBuilder.h"

#include <gtest/gtest.h>

namespace clitest {
namespace {

TEST(TestVerb, SummaryByDefaultAndOneLinePerMemberVerbose) {
    fs::path d = FreshDir("t");
    WriteArchive(d / "A.LZH", {{"A.TXT", "a"}, {"B.TXT", "b"}, {"C.TXT", "c"}});
    Ran r = Unlha("t " + Q(d / "A.LZH"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "3 members OK\n");
    EXPECT_EQ(r.err, "");
    Ran v = Unlha("t -v " + Q(d / "A.LZH"));
    EXPECT_EQ(v.out, "A.TXT  OK\nB.TXT  OK\nC.TXT  OK\n3 members OK\n");
}

TEST(TestVerb, BadCrcIsOneStderrLineAndExitOne) {
    fs::path d = FreshDir("tcrc");
    auto bad = lzhtest::Stored("B.TXT", "bbbb");
    bad.crc ^= 1;
    lzhtest::WriteFile((d / "A.LZH").string(), lzhtest::Archive({lzhtest::Stored("A.TXT", "a"), bad,
                                                                 lzhtest::Stored("C.TXT", "c")}));
    Ran r = Unlha("t " + Q(d / "A.LZH"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "2 members OK, 1 failed\n");
    EXPECT_EQ(r.err, "unlha: " + (d / "A.LZH").string() + ": CRC error: B.TXT (0x8009)\n");
}

class Extract : public testing::Test {
protected:
    void SetUp() override {
        dir_ = FreshDir("x");
        WriteArchive(dir_ / "A.LZH", {{"README.TXT", "read me"},
                                      {"DOCS\xFF"
                                       "GUIDE.TXT",
                                       "guide"},
                                      {"DOCS\xFF"
                                       "PIC.BMP",
                                       "bmp"},
                                      {"SRC\xFF"
                                       "MAIN.C",
                                       "int main;"},
                                      {"SRC\xFF"
                                       "NOTE.TXT",
                                       "note"}});
    }
    std::vector<std::string> Files(const fs::path& root) {
        std::vector<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file())
                out.push_back(fs::relative(e.path(), root).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir_;
};

TEST_F(Extract, MakesTheDestinationWithItsParents) {
    Ran r = Unlha("x " + Q(dir_ / "A.LZH") + " " + Q(dir_ / "nd" / "deep" / "er"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Files(dir_ / "nd" / "deep" / "er").size(), 5u);
}

TEST_F(Extract, PatternsChooseMembers) {
    struct Case {
        std::string patterns;
        std::vector<std::string> files;
    } cases[] = {
        {"'*.TXT'", {"DOCS/GUIDE.TXT", "README.TXT", "SRC/NOTE.TXT"}},
        {"'*.txt' 'SRC/*'", {"DOCS/GUIDE.TXT", "README.TXT", "SRC/MAIN.C", "SRC/NOTE.TXT"}},
        {"'DOCS/*'", {"DOCS/GUIDE.TXT", "DOCS/PIC.BMP"}},
        {"DOCS", {"DOCS/GUIDE.TXT", "DOCS/PIC.BMP"}},
        {"README.TXT", {"README.TXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patterns);
        fs::path out = FreshDir("xout");
        Ran r = Unlha("x " + Q(dir_ / "A.LZH") + " " + Q(out) + " " + c.patterns);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Files(out), c.files);
    }
}

TEST_F(Extract, PatternWithoutMatchFails) {
    fs::path out = FreshDir("xnone");
    Ran r = Unlha("x " + Q(dir_ / "A.LZH") + " " + Q(out) + " '*.TXT' '*.EXE'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "unlha: *.EXE: no member matches\n");
    EXPECT_EQ(Files(out).size(), 3u);
}

TEST_F(Extract, VerboseNamesEachMember) {
    fs::path out = FreshDir("xv");
    Ran r = Unlha("x -v " + Q(dir_ / "A.LZH") + " " + Q(out) + " 'SRC/*'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "SRC/MAIN.C\nSRC/NOTE.TXT\n");
}

TEST_F(Extract, FlatPutsEveryFileIntoTheDestination) {
    fs::path out = FreshDir("e");
    Ran r = Unlha("e " + Q(dir_ / "A.LZH") + " " + Q(out));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Files(out), (std::vector<std::string>{"GUIDE.TXT", "MAIN.C", "NOTE.TXT", "PIC.BMP",
                                                    "README.TXT"}));
    fs::path some = FreshDir("e2");
    EXPECT_EQ(Unlha("e " + Q(dir_ / "A.LZH") + " " + Q(some) + " 'SRC/*'").status, 0);
    EXPECT_EQ(Files(some), (std::vector<std::string>{"MAIN.C", "NOTE.TXT"}));
}

TEST_F(Extract, ForceReplacesExistingFiles) {
    fs::path out = FreshDir("xf");
    lzhtest::WriteFile((out / "README.TXT").string(), "old");
    Ran r = Unlha("x -f " + Q(dir_ / "A.LZH") + " " + Q(out) + " README.TXT");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadText(out / "README.TXT"), "read me");
}

} // namespace
} // namespace clitest
