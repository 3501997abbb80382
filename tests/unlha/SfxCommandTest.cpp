#include "LibFixture.h"
#include "LzhBuilder.h"
#include "SfxTestSupport.h"
#include "unlha/archive/ResultCode.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace unlhatest;

namespace {

const char* const kDos = "s -+ -jyo -x1  -y1 -gm1";
const char* const kWin16 = "s -+ -jw2 -jyo -x1  -y1 -gm1";
const char* const kWin32 = "s -+ -gw2 -jyo -x1  -y1 -gm1";

struct Work {
    fs::path dir, out;
    std::string archive;
};

// FOO.LZH (jlha level 1, -lh5-) and an empty output folder.
Work Prepare(const std::string& bytes = "") {
    Work w;
    w.dir = FreshDir("sfx");
    w.out = w.dir / "out";
    fs::create_directories(w.out);
    w.archive = (w.dir / "FOO.LZH").string();
    if (bytes.empty())
        fs::copy_file(Fixtures::Get().Find(1, '5').path, w.archive);
    else
        lzhtest::WriteFile(w.archive, bytes);
    return w;
}

std::string Line(const std::string& switches, const Work& w) {
    return switches + " " + w.archive + " " + w.out.string() + "/";
}

void ExpectExtractsToSource(const fs::path& exe) {
    fs::path x = FreshDir("unpacked");
    ASSERT_EQ(Shell(UnlhaCommand() + " x " + Quote(exe.string()) + " " + Quote(x.string())), 0);
    for (const std::string& f : Fixtures::Get().files)
        EXPECT_TRUE(lzhtest::ReadFile((x / f).string()) ==
                    lzhtest::ReadFile((Fixtures::Get().source / f).string()))
            << f;
}

} // namespace

// The three default strings with either ending make a self-extractor that lhasa, bsdtar and
// unlha read, made of the kind's stub and the archive.
TEST(SfxCommand, DefaultStringsMakeTheSelfExtractor) {
    const Library& lib = Library::Get();
    const char* const strings[] = {kDos, kWin16, kWin32};
    for (int kind = 0; kind < 3; ++kind)
        for (const char* gu : {" -gu0", " -gu1"}) {
            SCOPED_TRACE(std::string(strings[kind]) + gu);
            Work w = Prepare();
            std::string report;
            int16_t code = lib.Run(Line(std::string(strings[kind]) + gu, w), &report);
            if (!HaveStub(kind)) {
                EXPECT_EQ(code, static_cast<int16_t>(0x800E));
                EXPECT_TRUE(FilesIn(w.out).empty());
                continue;
            }
            ASSERT_EQ(code, 0) << report;
            fs::path exe = w.out / "FOO.EXE";
            ASSERT_EQ(FilesIn(w.out), std::vector<std::string>{"FOO.EXE"});
            std::string part = ArchivePart(exe, kind);
            ASSERT_FALSE(part.empty());
            fs::path plain = w.dir / "part.lzh";
            lzhtest::WriteFile(plain.string(), part);
            std::string out;
            EXPECT_EQ(Shell("lhasa t " + Quote(plain.string()) + " 2>&1", &out), 0);
            EXPECT_EQ(out.find("rror"), std::string::npos) << out;
            EXPECT_EQ(Shell("bsdtar --options hdrcharset=CP932 -tf " + Quote(plain.string()) +
                            " >/dev/null 2>&1"),
                      0);
            ExpectExtractsToSource(exe);
        }
}

TEST(SfxCommand, ResultCodes) {
    const Library& lib = Library::Get();
    std::string good = lzhtest::ReadFile(Fixtures::Get().Find(1, '5').path.string());
    std::string stored = lzhtest::Archive({lzhtest::Stored("a.txt", "some stored text", 1)});
    std::string crc = stored;
    crc[crc.size() - 3] ^= 1;
    std::string header = stored;
    header[10] ^= 1;
    auto odd = lzhtest::Stored("p.bin", "x", 1);
    odd.method = "-lh9-"; // no reader knows it
    auto broken = lzhtest::Stored("b.bin", std::string(100, 'b'), 1);
    broken.method = "-lh5-";
    broken.packed = std::string("\x00\x10\xF8\xFF\xFF\xFF", 6) + std::string(20, '\xFF');
    auto longName = lzhtest::Stored(std::string(240, 'n'), "x", 2);
    struct Case {
        const char* what;
        std::string bytes; // the archive ("" = the jlha one)
        std::string switches;
        int16_t code;
    };
    const std::string dos = std::string(kDos) + " -gu1";
    const Case cases[] = {
        {"ok", "", dos, 0},
        {"unknown switch", "", dos + " -zz", static_cast<int16_t>(0x800B)},
        {"bad digit", "", "s -jw3", static_cast<int16_t>(0x800B)},
        {"two kinds", "", "s -jw2 -gw2", static_cast<int16_t>(0x800B)},
        {"bad level", "", "s -gm3", static_cast<int16_t>(0x800B)},
        {"bad gu", "", "s -gu2", static_cast<int16_t>(0x800B)},
        {"not an archive", "just text, no -lh5- header here", dos, static_cast<int16_t>(0x8007)},
        {"broken header", header, dos, static_cast<int16_t>(0x8008)},
        {"crc", crc, dos, static_cast<int16_t>(0x8009)},
        {"unsupported", lzhtest::Archive({odd}), dos, static_cast<int16_t>(0x800A)},
        {"broken data", lzhtest::Archive({broken}), dos, static_cast<int16_t>(0x8010)},
        {"truncated", good.substr(0, good.size() / 2), dos, static_cast<int16_t>(0x8011)},
        {"stub cannot", MixedMethodArchive(), dos, static_cast<int16_t>(0x800A)},
        {"long name at level 0", lzhtest::Archive({longName}), "s -gm0",
         static_cast<int16_t>(0x8014)},
        {"skipped", MixedMethodArchive(), std::string(kDos) + " -gu0", 2},
        {"unknown method left out", lzhtest::Archive({odd, lzhtest::Stored("k", "k", 1)}), "s -gu0",
         1},
    };
    for (const Case& c : cases) {
        Work w = Prepare(c.bytes);
        std::string report;
        int16_t code = lib.Run(Line(c.switches, w), &report);
        if (!HaveStub(0) && c.code >= 0) {
            EXPECT_EQ(code, static_cast<int16_t>(0x800E)) << c.what;
            continue;
        }
        EXPECT_EQ(code, c.code) << c.what << ": " << report;
        EXPECT_EQ(FilesIn(w.out).size(), c.code >= 0 ? 1u : 0u) << c.what;
        EXPECT_FALSE(report.empty());
    }
}

// The members are decoded while the output is written; a member that cannot go in, or a
// broken header, is still the failure named when another failure comes before it.
TEST(SfxCommand, RefusedMemberOutranksEarlierFailures) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    const Library& lib = Library::Get();
    auto crc = lzhtest::Stored("c.txt", "text with a bad check", 1);
    crc.crc ^= 1;
    auto broken = lzhtest::Stored("b.bin", std::string(100, 'b'), 1);
    broken.method = "-lh5-";
    broken.packed = std::string("\x00\x10\xF8\xFF\xFF\xFF", 6) + std::string(20, '\xFF');
    auto odd = lzhtest::Stored("p.bin", "x", 1);
    odd.method = "-lh9-"; // no reader knows it
    auto link = lzhtest::Stored("ln|a.txt", "", 1);
    link.unixMode = 0120777;
    const auto good = lzhtest::Stored("a.txt", "alpha", 1);
    const std::string cut = lzhtest::Member(good).substr(0, 12);
    auto longName = lzhtest::Stored(std::string(240, 'n'), "x", 2);
    const std::string dos = "s -+ -x1 -y1 -gu1";
    struct Case {
        const char* what;
        std::string bytes, switches;
        bool exists; // FOO.EXE is there already
        int16_t code;
    };
    const Case cases[] = {
        {"crc, then -lh9-", lzhtest::Archive({crc, odd}), dos, false, unlha::kUnsupportedMethod},
        {"broken data, then a link", lzhtest::Archive({broken, link}), dos, false,
         unlha::kStubCannotExtract},
        {"crc, then a cut header", lzhtest::Member(crc) + cut, dos, false, unlha::kTruncated},
        {"long name, then a link", lzhtest::Archive({longName, link}), dos + " -gm0", false,
         unlha::kStubCannotExtract},
        {"exists, with a link", lzhtest::Archive({good, link}), dos, true,
         unlha::kStubCannotExtract},
        {"exists", lzhtest::Archive({good}), dos, true, unlha::kOutputExists},
        {"crc alone", lzhtest::Archive({good, crc}), dos, false, unlha::kCrcError},
    };
    for (const Case& c : cases) {
        Work w = Prepare(c.bytes);
        if (c.exists)
            lzhtest::WriteFile((w.out / "FOO.EXE").string(), "old");
        std::string report;
        EXPECT_EQ(lib.Run(Line(c.switches, w), &report), c.code) << c.what << ": " << report;
        EXPECT_EQ(FilesIn(w.out).size(), c.exists ? 1u : 0u) << c.what;
        if (c.exists) {
            EXPECT_EQ(lzhtest::ReadFile((w.out / "FOO.EXE").string()), "old") << c.what;
        }
    }
}

TEST(SfxCommand, InputAndOutputProblems) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    const Library& lib = Library::Get();
    const std::string dos = std::string(kDos) + " -gu1 ";
    Work w = Prepare();
    EXPECT_EQ(lib.Run(dos + (w.dir / "NONE.LZH").string() + " " + w.out.string() + "/"),
              static_cast<int16_t>(0x800D));
    EXPECT_EQ(lib.Run(dos + w.archive + " " + (w.dir / "missing").string() + "/"),
              static_cast<int16_t>(0x8006));
    EXPECT_EQ(lib.Run("s " + w.archive), static_cast<int16_t>(0x800F));
    EXPECT_EQ(lib.Run("q " + w.archive + " " + w.out.string()), static_cast<int16_t>(0x800F));
    // -jyo replaces an existing output (in any letter case); without it that is an error.
    lzhtest::WriteFile((w.out / "foo.exe").string(), "old");
    EXPECT_EQ(lib.Run("s -gu1 " + w.archive + " " + w.out.string() + "/"),
              static_cast<int16_t>(0x800C));
    EXPECT_EQ(lzhtest::ReadFile((w.out / "foo.exe").string()), "old");
    EXPECT_EQ(lib.Run(dos + w.archive + " " + w.out.string() + "/"), 0);
    EXPECT_EQ(FilesIn(w.out), std::vector<std::string>{"FOO.EXE"});
}

TEST(SfxCommand, SelfExtractorIntoItsOwnFolder) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    const Library& lib = Library::Get();
    Work w = Prepare();
    ASSERT_EQ(lib.Run(Line(std::string(kDos) + " -gu1", w)), 0);
    fs::path exe = w.out / "FOO.EXE";
    std::string before = lzhtest::ReadFile(exe.string());
    EXPECT_EQ(lib.Run(std::string(kDos) + " -gu1 " + exe.string() + " " + w.out.string() + "/"), 0);
    EXPECT_EQ(FilesIn(w.out), std::vector<std::string>{"FOO.EXE"});
    EXPECT_TRUE(lzhtest::ReadFile(exe.string()) == before);
    ExpectExtractsToSource(exe);
}

TEST(SfxCommand, DosPathsThroughTheDriveWorld) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    // C: is the (temporary) home folder.
    fs::path home = std::getenv("HOME");
    fs::create_directories(home / "My Arc");
    fs::create_directories(home / "out");
    fs::copy_file(Fixtures::Get().Find(2, '6').path, home / "My Arc" / "data1.lzh",
                  fs::copy_options::overwrite_existing);
    const Library& lib = Library::Get();
    std::string report;
    EXPECT_EQ(lib.Run(std::string(kDos) + " -gu1 \"C:\\MY ARC\\DATA1.LZH\" C:\\OUT\\", &report), 0)
        << report;
    EXPECT_EQ(FilesIn(home / "out"), std::vector<std::string>{"DATA1.EXE"});
}

TEST(SfxCommand, SwitchEffects) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    const Library& lib = Library::Get();
    struct Case {
        std::string switches;
        int level;
        bool folders, directories;
    };
    const Case cases[] = {
        {"-gm0", 0, true, true},  {"-gm1", 1, true, true},     {"-gm2", 2, true, true},
        {"-x0", 1, false, false}, {"-x1 -y0", 1, true, false}, {"-x -y", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches);
        Work w = Prepare();
        ASSERT_EQ(lib.Run(Line("s " + c.switches, w)), 0);
        std::string part = ArchivePart(w.out / "FOO.EXE", 0);
        ASSERT_GT(part.size(), 22u);
        EXPECT_EQ(part[20], c.level);
        fs::path plain = w.dir / "part.lzh";
        lzhtest::WriteFile(plain.string(), part);
        std::string listing;
        ASSERT_EQ(Shell(UnlhaCommand() + " l " + Quote(plain.string()), &listing), 0);
        EXPECT_EQ(listing.find("sub/deep/text.txt") != std::string::npos, c.folders) << listing;
        EXPECT_EQ(listing.find("text.txt") != std::string::npos, true);
        EXPECT_EQ(listing.find("-lhd-") != std::string::npos, c.directories) << listing;
        std::string out;
        EXPECT_EQ(Shell("lhasa t " + Quote(plain.string()) + " 2>&1", &out), 0);
        EXPECT_EQ(out.find("rror"), std::string::npos) << out;
        EXPECT_EQ(Shell("bsdtar --options hdrcharset=CP932 -tf " + Quote(plain.string()) +
                        " >/dev/null 2>&1"),
                  0);
    }
}

TEST(SfxCommand, DefaultSwitchesFromTheEnvironmentUnlessPlus) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    const Library& lib = Library::Get();
    ::setenv("UNLHA_SWITCHES", "-gm2 -zz", 1);
    Work w = Prepare();
    EXPECT_EQ(lib.Run(Line("s -jyo", w)), static_cast<int16_t>(0x800B));
    EXPECT_TRUE(FilesIn(w.out).empty());
    ::setenv("UNLHA_SWITCHES", "-gm2", 1);
    EXPECT_EQ(lib.Run(Line("s -jyo", w)), 0);
    EXPECT_EQ(ArchivePart(w.out / "FOO.EXE", 0)[20], 2);
    EXPECT_EQ(lib.Run(Line("s -+ -jyo", w)), 0);
    EXPECT_EQ(ArchivePart(w.out / "FOO.EXE", 0)[20], 1);
    ::unsetenv("UNLHA_SWITCHES");
}

TEST(SfxCommand, CommandLineFrontEnd) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    Work w = Prepare(MixedMethodArchive());
    std::string out;
    EXPECT_EQ(Shell(UnlhaCommand() + " s -v -gu0 " + Quote(w.archive) + " " + Quote(w.out.string()),
                    &out),
              0);
    EXPECT_NE(out.find("1 made, 0 failed, 2 members left out"), std::string::npos) << out;
    EXPECT_EQ(Shell(UnlhaCommand() + " s -gu1 " + Quote(w.archive) + " " + Quote(w.out.string()) +
                        " 2>&1",
                    &out),
              1);
    EXPECT_NE(out.find("(0x800A)"), std::string::npos) << out;
}
