#include "LibFixture.h"
#include "LzhBuilder.h"
#include "SfxTestSupport.h"

#include <gtest/gtest.h>

using namespace unlhatest;

namespace {

struct Made {
    int16_t code;
    std::string report;
    fs::path out;
};

Made MakeSfx(const std::string& bytes, const std::string& switches) {
    fs::path dir = FreshDir("members");
    Made m;
    m.out = dir / "out";
    fs::create_directories(m.out);
    std::string archive = (dir / "FOO.LZH").string();
    lzhtest::WriteFile(archive, bytes);
    m.code = Library::Get().Run("s -+ " + switches + " " + archive + " " + m.out.string() + "/",
                                &m.report);
    return m;
}

// The archive part of FOO.EXE as a plain file beside it.
fs::path Part(const Made& m) {
    fs::path plain = m.out.parent_path() / "part.lzh";
    lzhtest::WriteFile(plain.string(), ArchivePart(m.out / "FOO.EXE", 0));
    return plain;
}

lzhtest::MemberSpec Folder(const std::string& directory) {
    lzhtest::MemberSpec d;
    d.method = "-lhd-";
    d.directory = directory;
    return d;
}

} // namespace

// No stub makes a symbolic link: -gu0 leaves one out and counts it, -gu1 refuses it.
TEST(SfxMembers, SymlinksAreLeftOutOrRefused) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        auto link = lzhtest::Stored("ln|a.txt", "", level);
        link.unixMode = 0120777;
        std::string bytes = lzhtest::Archive({lzhtest::Stored("a.txt", "alpha", level), link});
        Made left = MakeSfx(bytes, "-gu0");
        EXPECT_EQ(left.code, 1) << left.report;
        std::string listing;
        ASSERT_EQ(Shell(UnlhaCommand() + " l " + Quote(Part(left).string()), &listing), 0);
        EXPECT_NE(listing.find("a.txt"), std::string::npos) << listing;
        EXPECT_EQ(listing.find("ln"), std::string::npos) << listing;
        Made refused = MakeSfx(bytes, "-gu1");
        EXPECT_EQ(refused.code, static_cast<int16_t>(0x8012)) << refused.report;
        EXPECT_TRUE(FilesIn(refused.out).empty());
    }
}

// A folder entry for the destination itself is nothing to make: not written, not counted.
TEST(SfxMembers, FolderEntryOfTheDestinationIsNotWritten) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    fs::path src = FreshDir("dot");
    fs::create_directories(src / "sub");
    lzhtest::WriteFile((src / "a.txt").string(), "alpha\n");
    lzhtest::WriteFile((src / "sub" / "b.txt").string(), "beta\n");
    fs::path jlha = src.parent_path() / (src.filename().string() + ".lzh");
    ASSERT_EQ(Shell("cd " + Quote(src.string()) + " && jlha c2q " + Quote(jlha.string()) +
                    " . >/dev/null 2>&1"),
              0);
    const auto a = lzhtest::Stored("a.txt", "alpha\n", 2);
    const struct {
        const char* what;
        std::string bytes;
        const char* report;
    } cases[] = {
        {"jlha c2 ARC .", lzhtest::ReadFile(jlha.string()), "FOO.EXE: 3 of 3 members"},
        {"\".\" folder", lzhtest::Archive({Folder(".\xFF"), a}), "FOO.EXE: 1 of 1 members"},
        {"empty path", lzhtest::Archive({Folder(""), a}), "FOO.EXE: 1 of 1 members"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Made m = MakeSfx(c.bytes, "-gu1");
        ASSERT_EQ(m.code, 0) << m.report;
        EXPECT_EQ(m.report, c.report);
        fs::path plain = Part(m);
        std::string listing;
        ASSERT_EQ(Shell(UnlhaCommand() + " l " + Quote(plain.string()), &listing), 0);
        EXPECT_EQ(listing.find("(no name)"), std::string::npos) << listing;
        EXPECT_EQ(Shell("bsdtar --options hdrcharset=CP932 -tf " + Quote(plain.string()) +
                        " >/dev/null 2>&1"),
                  0);
    }
}
