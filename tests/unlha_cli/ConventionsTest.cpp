// Help, version, exit statuses and the split of standard output and standard error.
#include "CliRun.h"

#include "LzhBuilder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace clitest {
namespace {

TEST(Conventions, HelpGoesToStdoutWithEveryVerb) {
    for (const char* form : {"--help", "-h", "x --help", "s -h"}) {
        SCOPED_TRACE(form);
        Ran r = Unlha(form);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        for (const char* verb : {"unlha l ", "unlha v ", "unlha t ", "unlha x ", "unlha e ",
                                 "unlha s ", "unlha p ", "--jobs N", "-o NAME.EXE", "-f", "-q",
                                 "-v", "--quiet", "--verbose", "-C DEST", "--directory=DEST"})
            EXPECT_NE(r.out.find(verb), std::string::npos) << verb << "\n" << r.out;
    }
}

TEST(Conventions, VersionNamesTheCommand) {
    Ran r = Unlha("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("unlha (Vellumbox) ", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(Conventions, BadCommandLinesExitTwoOnStderr) {
    fs::path d = FreshDir("bad");
    WriteArchive(d / "A.LZH", {{"A.TXT", "a"}});
    const std::string a = Q(d / "A.LZH");
    struct Case {
        std::string args;
        std::string said; // in stderr
    } cases[] = {
        {"", "usage:"},
        {"frobnicate " + a, "'frobnicate' is not a verb"},
        {"frobnicate", "unlha: 'frobnicate' is not a verb\nTry 'unlha --help'"},
        {"s -zz " + a + " " + Q(d) + "/", "-zz: bad switch"},
        {"l -z " + a, "-z: unknown option for l"},
        {"x -o N.EXE " + a, "-o: unknown option for x"},
        {"s --jobs 0 " + a + " " + Q(d), "not a number of jobs"},
        {"s --jobs", "--jobs needs a number"},
        {"s " + a, "s needs an archive and an output folder"},
        {"s -o N.EXE " + a + " " + a + " " + Q(d), "-o names the output of one archive only"},
        {"s -o sub/N.EXE " + a + " " + Q(d), "a name, not a path"},
        {"t", "t needs an archive"},
        {"l -q -v " + a, "-q and -v exclude each other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Ran r = Unlha(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

TEST(Conventions, ABadVerbIsOneLineAndAHint) {
    Ran r = Unlha("frobnicate");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "unlha: 'frobnicate' is not a verb\nTry 'unlha --help' for the usage.\n");
}

TEST(Conventions, LongFormsOfQuietAndVerbose) {
    fs::path d = FreshDir("long");
    const std::string a = Q(WriteArchive(d / "A.LZH", {{"A.TXT", "a"}, {"B.TXT", "b"}}));
    for (const std::string verb : {"l", "t", "p"}) {
        SCOPED_TRACE(verb);
        Ran q = Unlha(verb + " --quiet " + a), shortQ = Unlha(verb + " -q " + a);
        Ran v = Unlha(verb + " --verbose " + a), shortV = Unlha(verb + " -v " + a);
        EXPECT_EQ(q.status, 0);
        EXPECT_EQ(v.status, 0);
        EXPECT_EQ(q.out, shortQ.out);
        EXPECT_EQ(v.out, shortV.out);
    }
    EXPECT_EQ(Unlha("t --verbose " + a).out, "A.TXT  OK\nB.TXT  OK\n2 members OK\n");
    EXPECT_EQ(Unlha("t --quiet --verbose " + a).status, 2);
}

TEST(Conventions, SfxTakesForceAsReplace) {
    if (!HaveDosStub())
        GTEST_SKIP() << "no DOS stub in this build";
    fs::path d = FreshDir("sforce");
    const std::string a = Q(WriteArchive(d / "A.LZH", {{"A.TXT", "a"}}));
    EXPECT_EQ(Unlha("s " + a + " " + Q(d) + "/").status, 0);
    Ran again = Unlha("s " + a + " " + Q(d) + "/");
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("(0x800C)"), std::string::npos) << again.err;
    Ran forced = Unlha("s -f " + a + " " + Q(d) + "/");
    EXPECT_EQ(forced.status, 0) << forced.err;
}

TEST(Conventions, SfxMakesAMissingOutputFolder) {
    if (!HaveDosStub())
        GTEST_SKIP() << "no DOS stub in this build";
    fs::path d = FreshDir("smkdir");
    const std::string a = Q(WriteArchive(d / "A.LZH", {{"A.TXT", "a"}}));
    Ran r = Unlha("s " + a + " " + Q(d / "new" / "deeper") + "/");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(d / "new" / "deeper" / "A.EXE"));
    // A file where a folder should be: the real cause is named.
    lzhtest::WriteFile((d / "plain").string(), "x");
    Ran under = Unlha("s " + a + " " + Q(d / "plain" / "sub") + "/");
    EXPECT_EQ(under.status, 1);
    EXPECT_EQ(under.err, "unlha: " + (d / "plain" / "sub").string() +
                             "/: the output folder cannot be written: Not a directory (0x8006)\n");
    Ran file = Unlha("s " + a + " " + Q(d / "plain"));
    EXPECT_EQ(file.status, 1);
    EXPECT_NE(file.err.find("not a folder (0x8006)"), std::string::npos) << file.err;
}

TEST(Conventions, ErrorsGoToStderrWithTheCode) {
    fs::path d = FreshDir("errors");
    { std::ofstream(d / "BAD.LZH") << "this is no archive at all, just words"; }
    fs::create_directories(d / "out");
    const std::string bad = Q(d / "BAD.LZH");
    const std::string expected =
        "unlha: " + (d / "BAD.LZH").string() + ": not an LZH archive (0x8007)\n";
    for (const std::string& args :
         {"l " + bad, "v " + bad, "t " + bad, "x " + bad + " " + Q(d / "out"),
          "e " + bad + " " + Q(d / "out"), "s " + bad + " " + Q(d / "out") + "/"}) {
        SCOPED_TRACE(args);
        Ran r = Unlha(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind(expected, 0), 0u) << r.err;
    }
    Ran missing = Unlha("t " + Q(d / "NONE.LZH"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("NONE.LZH: No such file or directory (0x800D)"), std::string::npos)
        << missing.err;
}

TEST(Conventions, SuccessfulSfxIsSilentUnlessVerbose) {
    if (!HaveDosStub())
        GTEST_SKIP() << "no DOS stub in this build";
    fs::path d = FreshDir("silent");
    WriteArchive(d / "A.LZH", {{"A.TXT", "a"}, {"B.TXT", "bb"}});
    Ran quiet = Unlha("s " + Q(d / "A.LZH") + " " + Q(d) + "/");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, "");
    Ran loud = Unlha("s -v -jyo " + Q(d / "A.LZH") + " " + Q(d) + "/");
    EXPECT_EQ(loud.status, 0);
    EXPECT_NE(loud.out.find("A.EXE: 2 of 2 members"), std::string::npos) << loud.out;
    EXPECT_NE(loud.out.find("1 made, 0 failed, 0 members left out"), std::string::npos);
    EXPECT_EQ(loud.err, "");
}

TEST(Conventions, QuietListsOnlyMembers) {
    fs::path d = FreshDir("quiet");
    WriteArchive(d / "A.LZH", {{"A.TXT", "a"}});
    Ran r = Unlha("l -q " + Q(d / "A.LZH"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("METHD"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Total"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("A.TXT"), std::string::npos) << r.out;
    Ran t = Unlha("t -q " + Q(d / "A.LZH"));
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.out, "");
}

TEST(Conventions, OutputThatCannotBeWrittenFails) {
    fs::path d = FreshDir("full");
    WriteArchive(d / "A.LZH", {{"A.TXT", "a"}});
    const std::string a = Q(d / "A.LZH");
    // l and v write through their own buffer, t through stdio.
    for (const std::string verb : {"l ", "v ", "l -q ", "t ", "t -v "}) {
        SCOPED_TRACE(verb);
        EXPECT_EQ(Unlha(verb + a + " >/dev/null").status, 0);
        Ran r = Unlha(verb + a + " >/dev/full");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("unlha: standard output: "), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace clitest
