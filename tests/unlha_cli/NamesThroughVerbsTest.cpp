// Long paths, and names in their stated code page, through l, t, x and s as a user runs them.
#include "CliRun.h"

#include "LzhBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace clitest {
namespace {

// Folders of 78 characters with 0xFF after each, `size` bytes in all; the same joined by '/'.
std::string Folders(std::size_t size, std::string* slashed) {
    std::string out;
    // Each round adds 79 bytes and may overshoot. As 79 % 26 is 1, the letter moves on by one each
    // time, so neighbouring folders have different names.
    while (out.size() < size)
        out += std::string(78, char('a' + out.size() % 26)) + '\xFF';
    // Cuts the overshoot and leaves room for the closing separator. For 553 the 7 rounds fit
    // exactly. For 4096 there are 52 rounds, 4108 bytes, cut to 4095, which leaves a last folder
    // of 66 characters. A size of 0 would wrap around here, so it must be at least 1.
    out.resize(size - 1);
    out += '\xFF';
    *slashed = out;
    for (char& c : *slashed)
        if (c == '\xFF')
            c = '/';
    return out;
}

// Both strings end in '/', so a member's full path is just the string with the file name added.
struct LongArchive {
    std::string a, b; // the folders of a.txt (553 bytes) and b.txt (4096), with '/'
    fs::path path;
};

// a.txt under 553 bytes of folders, b.txt under 4096 (the longest we read), d.txt; with
// `tooLong` also c.txt under 65000 (near what a level-2 header can hold).
LongArchive WriteLong(const fs::path& dir, bool tooLong) {
    LongArchive out;
    // Needed for the call alone: the path of c.txt is never shown, as listings print "(path too
    // long)" in its place.
    std::string c;
    auto a = lzhtest::Stored("a.txt", "first");
    a.directory = Folders(553, &out.a);
    auto b = lzhtest::Stored("b.txt", "second");
    b.directory = Folders(4096, &out.b);
    auto cm = lzhtest::Stored("c.txt", "third");
    cm.directory = Folders(65000, &c);
    std::vector<lzhtest::MemberSpec> members = {a, b};
    if (tooLong)
        members.push_back(cm);
    // d.txt comes last so that it stands behind the refused member and shows that the work goes on
    // after it.
    members.push_back(lzhtest::Stored("d.txt", "fourth"));
    // The two variants have different names because one test writes both into the same folder.
    out.path = dir / (tooLong ? "LONGEST.LZH" : "LONG.LZH");
    lzhtest::WriteFile(out.path.string(), lzhtest::Archive(members));
    return out;
}

// A file's bytes, opened folder by folder: the path may be longer than the system takes.
std::string Read(const fs::path& p) {
    // The walk starts at the root and skips the path's first element, so p must be absolute.
    int at = ::open("/", O_DIRECTORY | O_RDONLY);
    for (auto it = ++p.begin(); at >= 0 && it != p.end(); ++it) {
        // Each call passes a single name, so the system's limit on path length never applies to
        // the whole. Intermediate folders and the final file are opened the same way.
        const int next = ::openat(at, it->c_str(), O_RDONLY);
        ::close(at);
        // A failed open leaves -1 here, which ends the walk and gives an empty string. The tests
        // expect non-empty data, so a missing file still shows as a mismatch.
        at = next;
    }
    std::string out;
    char buf[256];
    for (ssize_t n; at >= 0 && (n = ::read(at, buf, sizeof buf)) > 0;)
        out.append(buf, n);
    if (at >= 0)
        ::close(at);
    return out;
}

// The folders of b.txt are exactly 4096 bytes, the last length accepted, and those of c.txt lie
// far beyond it.
TEST(LongNames, PathsUpTo4KiBAreReadAndExtractedLongerOnesAreRefusedAlone) {
    fs::path d = FreshDir("long");
    const LongArchive arc = WriteLong(d, true);
    Ran l = Unlha("l " + Q(arc.path));
    // A path too long to extract is no error for l, which marks the member and ends with 0.
    EXPECT_EQ(l.status, 0) << l.err;
    EXPECT_NE(l.out.find(arc.a + "a.txt\n"), std::string::npos) << l.out;
    EXPECT_NE(l.out.find(arc.b + "b.txt\n"), std::string::npos);
    EXPECT_NE(l.out.find("(path too long)  (not extracted: name or folder longer than 4096 "
                         "bytes)\n"),
              std::string::npos);
    EXPECT_NE(l.out.find("d.txt\n"), std::string::npos);
    Ran t = Unlha("t " + Q(arc.path));
    EXPECT_EQ(t.status, 0) << t.err;
    // All four are counted: testing checks the data and needs no path on disk, so the long one
    // passes too.
    EXPECT_EQ(t.out, "4 members OK\n");
    Ran x = Unlha("x " + Q(arc.path) + " " + Q(d / "out"));
    // Just the member that could not be written makes the status 1. The reads below show that the
    // three others were extracted.
    EXPECT_EQ(x.status, 1);
    EXPECT_EQ(x.err, "unlha: (path too long): name or folder longer than 4096 bytes\n");
    EXPECT_EQ(Read(d / "out" / (arc.a + "a.txt")), "first");
    EXPECT_EQ(Read(d / "out" / (arc.b + "b.txt")), "second");
    EXPECT_EQ(Read(d / "out" / "d.txt"), "fourth");
}

TEST(LongNames, SelfExtractorsKeepLongPathsAtLevels1And2) {
    if (!HaveDosStub())
        GTEST_SKIP() << "no DOS stub in this build";
    fs::path d = FreshDir("long-s");
    // The first archive must be refused whatever the level. The second, without c.txt, shows what
    // each level can hold.
    const LongArchive longest = WriteLong(d, true);
    const LongArchive arc = WriteLong(d, false);
    for (const char* level : {"-gm0", "-gm1", "-gm2"}) {
        SCOPED_TRACE(level);
        fs::path out = d / level;
        fs::create_directories(out);
        // Beyond 4096 bytes: refused at every level.
        Ran refused = Unlha(std::string("s ") + level + " " + Q(longest.path) + " " + Q(out));
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find("(path too long) (0x8014)"), std::string::npos) << refused.err;
        Ran s = Unlha(std::string("s ") + level + " " + Q(arc.path) + " " + Q(out));
        if (std::string(level) == "-gm0") {
            // A level-0 name holds at most 255 bytes.
            EXPECT_EQ(s.status, 1);
            // The folders of a.txt alone take 553 bytes, so it is the first member that cannot fit
            // and the one named.
            EXPECT_NE(s.err.find(arc.a + "a.txt (0x8014)"), std::string::npos) << s.err;
            // No self-extractor was made at this level, so there is nothing to read back.
            continue;
        }
        ASSERT_EQ(s.status, 0) << s.err;
        const fs::path exe = out / "LONG.EXE";
        // The self-extractor is itself given to l, t and x as an archive, which shows that the
        // long paths went into it uncut.
        Ran l = Unlha("l " + Q(exe));
        EXPECT_NE(l.out.find(arc.a + "a.txt\n"), std::string::npos) << l.out;
        EXPECT_NE(l.out.find(arc.b + "b.txt\n"), std::string::npos);
        Ran t = Unlha("t " + Q(exe));
        // a.txt, b.txt and d.txt: this archive was written without c.txt.
        EXPECT_EQ(t.out, "3 members OK\n");
        Ran x = Unlha("x " + Q(exe) + " " + Q(out / "x"));
        EXPECT_EQ(x.status, 0) << x.err;
        EXPECT_EQ(Read(out / "x" / (arc.a + "a.txt")), "first");
        EXPECT_EQ(Read(out / "x" / (arc.b + "b.txt")), "second");
    }
}

// As jlha writes it: a.txt under 7 folders of 78 characters, at level 2.
TEST(LongNames, JlhasFolderPathOf553Bytes) {
    fs::path d = FreshDir("jlha-long");
    std::string path;
    // "q0", a digit and 75 letters make 78 characters, 79 with the slash, and 7 times 79 is the
    // 553 of the name.
    for (int i = 0; i < 7; ++i)
        path += "q0" + std::to_string(i) + std::string(75, 'x') + "/";
    fs::create_directories(d / "src" / path);
    std::ofstream(d / "src" / path / "a.txt") << "hello";
    // Run inside src so that the stored paths begin at q00, with the archive landing one level up.
    // Everything below reads that archive, so a failure of jlha ends the test here.
    ASSERT_EQ(
        std::system(("cd " + Q(d / "src") + " && jlha c2q ../L2.LZH q00* >/dev/null 2>&1").c_str()),
        0);
    Ran t = Unlha("t " + Q(d / "L2.LZH"));
    EXPECT_EQ(t.status, 0) << t.err;
    // The seven folders are members of their own beside a.txt.
    EXPECT_EQ(t.out, "8 members OK\n");
    // The empty level extracts jlha's archive directly and needs no stub. The other two first turn
    // it into a self-extractor and extract that.
    for (const char* level : {"", "-gm1", "-gm2"}) {
        SCOPED_TRACE(level);
        if (*level && !HaveDosStub())
            continue;
        const fs::path out = d / (std::string("out") + level);
        fs::create_directories(out);
        fs::path from = d / "L2.LZH";
        if (*level) {
            Ran s = Unlha(std::string("s ") + level + " " + Q(from) + " " + Q(out));
            ASSERT_EQ(s.status, 0) << s.err;
            from = out / "L2.EXE";
        }
        Ran x = Unlha("x " + Q(from) + " " + Q(out / "x"));
        EXPECT_EQ(x.status, 0) << x.err;
        EXPECT_EQ(Read(out / "x" / path / "a.txt"), "hello");
    }
}

TEST(StatedCodePage, NamesReadWrittenAndConvertedInIt) {
    fs::path d = FreshDir("code-page");
    auto member = [](std::uint32_t page, const std::string& name, const std::string& data) {
        auto m = lzhtest::Stored(name, data);
        // The extended header is its type byte 0x46 followed by the code page as a 4-byte number.
        std::string e = "\x46";
        lzhtest::Le(e, page, 4);
        m.extraExtended.push_back(e);
        return m;
    };
    // In CP932 the bytes 95 5C are one character, 表, whose second byte is a backslash in ASCII and
    // must not be taken for a folder separator. E9 is é in code page 1252.
    lzhtest::WriteFile((d / "CP.LZH").string(),
                       lzhtest::Archive({member(65001, "日本語テキスト.txt", "utf-8"),
                                         member(932, "\x95\x5C.txt", "cp932"),
                                         member(1252, "caf\xE9.txt", "cp1252")}));
    Ran l = Unlha("l " + Q(d / "CP.LZH"));
    EXPECT_EQ(l.status, 0) << l.err;
    // Whatever page a name was stored in, the listing shows it in UTF-8.
    for (const char* name : {"日本語テキスト.txt\n", "表.txt\n", "café.txt\n"})
        EXPECT_NE(l.out.find(name), std::string::npos) << l.out;
    Ran x = Unlha("x " + Q(d / "CP.LZH") + " " + Q(d / "x"));
    EXPECT_EQ(x.status, 0) << x.err;
    // Sorted by bytes: the ASCII "c" comes first, then 日 (E6) before 表 (E8).
    EXPECT_EQ(Names(d / "x"),
              (std::vector<std::string>{"café.txt", "日本語テキスト.txt", "表.txt"}));
    // The data of each member names its code page, so this ties the converted name to the right
    // member.
    EXPECT_EQ(ReadText(d / "x" / "café.txt"), "cp1252");
    // The skip stands this far down so that the checks of l and x above also run in a build
    // without the stub.
    if (!HaveDosStub())
        GTEST_SKIP() << "no DOS stub in this build";
    // For a stub, in CP932 where it can be: é is not.
    Ran s = Unlha("s -gm2 " + Q(d / "CP.LZH") + " " + Q(d));
    ASSERT_EQ(s.status, 0) << s.err;
    Ran listed = Unlha("l " + Q(d / "CP.EXE"));
    // The two Japanese names survive the conversion, while é has no place in CP932 and is left as
    // "?".
    for (const char* name : {"日本語テキスト.txt\n", "表.txt\n", "caf?.txt\n"})
        EXPECT_NE(listed.out.find(name), std::string::npos) << listed.out;
}

} // namespace
} // namespace clitest
