// Bulk s: many archives, jobs, a failure in the middle, -o, members left out.
#include "CliRun.h"

#include "LzhBuilder.h"
#include "support/Shell.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace clitest {
namespace {

class BulkSfx : public testing::Test {
protected:
    void SetUp() override {
        if (!HaveDosStub())
            GTEST_SKIP() << "no DOS stub in this build";
    }
};

TEST_F(BulkSfx, AFailureInTheMiddleStopsNothing) {
    for (const char* jobs : {"--jobs 1", "--jobs 3", "--jobs=8", ""}) {
        SCOPED_TRACE(jobs);
        fs::path d = FreshDir("bulk");
        fs::create_directories(d / "out");
        std::string args;
        for (const char* name : {"A", "B", "BAD", "C", "D"}) {
            fs::path p = d / (std::string(name) + ".LZH");
            if (std::string(name) == "BAD")
                lzhtest::WriteFile(p.string(), "no archive here");
            else
                WriteArchive(p, {{std::string(name) + "1.TXT", "one"}, {"TWO.TXT", "two"}});
            args += " " + Q(p);
        }
        Ran r = Unlha("s " + std::string(jobs) + args + " " + Q(d / "out") + "/");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "unlha: " + (d / "BAD.LZH").string() +
                             ": not an LZH archive (0x8007)\n"
                             "4 made, 1 failed, 0 members left out\n");
        EXPECT_EQ(Names(d / "out"), (std::vector<std::string>{"A.EXE", "B.EXE", "C.EXE", "D.EXE"}));
        struct stat first {};
        ::stat((d / "out" / "A.EXE").c_str(), &first);
        for (const char* exe : {"A.EXE", "B.EXE", "C.EXE", "D.EXE"}) {
            Ran t = Unlha("t " + Q(d / "out" / exe));
            EXPECT_EQ(t.status, 0) << exe << t.err;
            EXPECT_EQ(t.out, "2 members OK\n");
            struct stat st {};
            ::stat((d / "out" / exe).c_str(), &st);
            EXPECT_EQ(st.st_mode, first.st_mode) << exe;
        }
    }
}

TEST_F(BulkSfx, OutputNameForOneArchive) {
    fs::path d = FreshDir("o");
    WriteArchive(d / "A.LZH", {{"A.TXT", "a"}});
    Ran r = Unlha("s -o SETUP.EXE " + Q(d / "A.LZH") + " " + Q(d) + "/");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Names(d), (std::vector<std::string>{"A.LZH", "SETUP.EXE"}));
    EXPECT_EQ(Unlha("t " + Q(d / "SETUP.EXE")).out, "1 member OK\n");
    Ran again = Unlha("s -o SETUP.EXE " + Q(d / "A.LZH") + " " + Q(d) + "/");
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("the output exists: SETUP.EXE (0x800C)"), std::string::npos)
        << again.err;
}

TEST_F(BulkSfx, MembersLeftOutAreCounted) {
    fs::path d = FreshDir("gu");
    std::string args;
    for (const char* name : {"A.LZH", "B.LZH"}) {
        auto odd = lzhtest::Stored("ODD.BIN", "odd");
        odd.method = "-lh9-";
        lzhtest::WriteFile((d / name).string(),
                           lzhtest::Archive({lzhtest::Stored("OK.TXT", "ok"), odd}));
        args += " " + Q(d / name);
    }
    Ran r = Unlha("s -v --jobs 2 -gu0" + args + " " + Q(d) + "/");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("2 made, 0 failed, 2 members left out\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("A.EXE: 1 of 2 members, 1 left out"), std::string::npos) << r.out;
}

TEST_F(BulkSfx, MissingOutputFolderIsMadeOnce) {
    fs::path d = FreshDir("noout");
    WriteArchive(d / "A.LZH", {{"A.TXT", "a"}});
    WriteArchive(d / "B.LZH", {{"B.TXT", "b"}});
    Ran r = Unlha("s " + Q(d / "A.LZH") + " " + Q(d / "B.LZH") + " " + Q(d / "none") + "/");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Names(d / "none"), (std::vector<std::string>{"A.EXE", "B.EXE"}));
    // Where it cannot be made, once for the batch.
    lzhtest::WriteFile((d / "file").string(), "x");
    Ran f =
        Unlha("s " + Q(d / "A.LZH") + " " + Q(d / "B.LZH") + " " + Q(d / "file" / "none") + "/");
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.err, "unlha: " + (d / "file" / "none").string() +
                         "/: the output folder cannot be written: Not a directory (0x8006)\n");
}

TEST_F(BulkSfx, AKilledWorkerLosesOnlyItsArchive) {
    fs::path d = FreshDir("kill");
    fs::create_directories(d / "in");
    fs::create_directories(d / "out");
    WriteArchive(d / "ONE.LZH", {{"A.TXT", std::string(20000, 'a')}});
    const int count = 1500;
    for (int i = 0; i < count; ++i)
        fs::create_hard_link(d / "ONE.LZH", d / "in" / ("A" + std::to_string(10000 + i) + ".LZH"));
    // Kills one worker as soon as it shows up; the batch goes on with the other.
    const std::string unlha = Q(fs::path(std::getenv("VB_BUILD_DIR")) / "bin" / "unlha");
    const std::string script =
        unlha + " s --jobs 2 " + Q(d / "in") + "/*.LZH " + Q(d / "out") + "/ 2>" + Q(d / "err") +
        " & b=$!; w=; while [ -z \"$w\" ]; do w=$(pgrep -P $b | head -n 1); done; " +
        "kill -9 $w; wait $b; echo $?";
    auto r = vbtest::RunShell(script);
    const std::string err = ReadText(d / "err");
    std::size_t killed = 0;
    for (auto at = err.find("killed by"); at != std::string::npos;
         at = err.find("killed by", at + 1))
        ++killed;
    EXPECT_LE(killed, 1u) << err;
    EXPECT_EQ(r.out, killed ? "1\n" : "0\n") << err;
    // No archive is lost without a word: each one is made or named on stderr. (The one of the
    // killed worker may have been made just before it died.)
    for (int i = 0; i < count; ++i) {
        const std::string name = "A" + std::to_string(10000 + i);
        EXPECT_TRUE(fs::exists(d / "out" / (name + ".EXE")) ||
                    err.find(name + ".LZH: ") != std::string::npos)
            << name << "\n"
            << err;
    }
}

} // namespace
} // namespace clitest
