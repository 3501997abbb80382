// Names on the terminal: archive paths cleaned of control characters, patterns on paths.
#include "CliRun.h"

#include "LzhBuilder.h"

#include <gtest/gtest.h>

namespace clitest {
namespace {

TEST(NamesShown, ArchivePathsLoseTheirControlCharacters) {
    fs::path d = FreshDir("esc");
    // To a terminal these bytes are commands: ESC ]0; up to BEL sets the window title, and ESC [2J
    // clears the screen.
    const std::string evil = "x\033]0;OWNED\a\033[2J";
    WriteArchive(d / (evil + ".lzh"), {{"A.TXT", "a"}});
    lzhtest::WriteFile((d / (evil + "bad.lzh")).string(), "no archive");
    fs::create_directories(d / "out");
    // Each control character becomes one underscore: the first ESC gives "_", BEL and the second
    // ESC give "__". The printable rest of the sequences stays.
    const std::string shown = (d / "x_]0;OWNED__[2J").string();
    struct Case {
        std::string args, out, err;
    } cases[] = {
        {"t " + Q(d / (evil + ".lzh")) + " " + Q(d / (evil + "bad.lzh")),
         shown + ".lzh: 1 member OK\n",
         "unlha: " + shown + "bad.lzh: not an LZH archive (0x8007)\n"},
        {"l -q " + Q(d / (evil + "bad.lzh")), "",
         "unlha: " + shown + "bad.lzh: not an LZH archive (0x8007)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Ran r = Unlha(c.args);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
    if (HaveDosStub()) {
        Ran s = Unlha("s " + Q(d / (evil + "bad.lzh")) + " " + Q(d / "out") + "/");
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(s.err.find('\033'), std::string::npos) << s.err;
        EXPECT_EQ(s.err.find('\a'), std::string::npos) << s.err;
        EXPECT_NE(s.err.find(shown + "bad.lzh"), std::string::npos) << s.err;
    }
}

TEST(NamesShown, PatternsMatchALinksOwnPath) {
    fs::path d = FreshDir("lnk");
    // A symbolic link is stored as its own path, a bar, and its target: here lnk pointing to
    // a.txt.
    auto link = lzhtest::Stored("lnk|a.txt", "");
    // 0120000 is the Unix file type of a symbolic link, 0777 its permissions.
    link.unixMode = 0120777;
    lzhtest::WriteFile(
        (d / "A.LZH").string(),
        lzhtest::Archive({lzhtest::Stored("a.txt", "a"), link, lzhtest::Stored("b.dat", "b")}));
    // The stored name "lnk|a.txt" ends in .txt, yet '*.txt' must not select the link, since
    // patterns look at the part before the bar. The quotes keep the shell from expanding the
    // patterns itself.
    struct Case {
        std::string pattern;
        std::vector<std::string> names;
    } cases[] = {
        {"'*.txt'", {"a.txt"}},
        {"lnk", {"lnk"}},
        {"'l*'", {"lnk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        fs::path out = FreshDir("lnkout");
        Ran r = Unlha("x " + Q(d / "A.LZH") + " " + Q(out) + " " + c.pattern);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Names(out), c.names);
    }
    fs::path out = FreshDir("lnkv");
    Ran v = Unlha("x -v " + Q(d / "A.LZH") + " " + Q(out) + " lnk");
    EXPECT_EQ(v.out, "lnk -> a.txt\n");
}

} // namespace
} // namespace clitest
