#include "LibFixture.h"
#include "LzhBuilder.h"
#include "PmEncoders.h"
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

namespace {

// A member of 5 GiB, as a header alone: it is never decoded.
lzhtest::MemberSpec TooLarge(const std::string& name) {
    auto m = lzhtest::Stored(name, "", 2);
    m.method = "-lh5-";
    m.packed = std::string(16, '\x55');
    m.originalSize = 5ull << 30;
    m.sizes64 = true;
    return m;
}

} // namespace

// An output without a member is no self-extractor: nothing is written, whatever was left out.
TEST(SfxMembers, OutputWithoutMembersIsRefused) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    auto link = lzhtest::Stored("ln|a.txt", "", 1);
    link.unixMode = 0120777;
    auto pm1 = lzhtest::Stored("p.bin", "x", 1);
    pm1.method = "-pm1-"; // the library reads it, no stub does
    pm1.packed = lzhtest::EncodePm1("x");
    const struct {
        const char* what;
        std::string bytes;
        const char* switches;
    } cases[] = {
        {"a symlink", lzhtest::Archive({link}), "-gu0"},
        {"a -pm1- member", lzhtest::Archive({pm1}), "-gu0"},
        {"a member too large", lzhtest::Archive({TooLarge("zero.bin")}), "-gu0"},
        {"folders dropped", lzhtest::Archive({Folder("sub\xFF")}), "-gu0 -y0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Made m = MakeSfx(c.bytes, c.switches);
        EXPECT_EQ(m.code, static_cast<int16_t>(0x8012)) << m.report;
        EXPECT_NE(m.report.find("no member was left"), std::string::npos) << m.report;
        EXPECT_TRUE(FilesIn(m.out).empty());
    }
}

// A member over 4 GiB fits no self-extractor: -gu0 leaves it out and counts it, -gu1 refuses.
TEST(SfxMembers, MemberOver4GiBIsTooLarge) {
    const std::string bytes =
        lzhtest::Archive({lzhtest::Stored("a.txt", "alpha", 2), TooLarge("zero.bin")});
    const char* const kinds[] = {"", "-jw2", "-gw2"};
    for (int kind = 0; kind < 3; ++kind) {
        if (!HaveStub(kind))
            continue;
        for (int level : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(kind) + " level " + std::to_string(level));
            const std::string sw = std::string(kinds[kind]) + " -gm" + std::to_string(level);
            Made left = MakeSfx(bytes, sw + " -gu0");
            EXPECT_EQ(left.code, 1) << left.report;
            EXPECT_NE(left.report.find("too large for a self-extractor"), std::string::npos)
                << left.report;
            std::string listing;
            lzhtest::WriteFile((left.out.parent_path() / "part.lzh").string(),
                               ArchivePart(left.out / "FOO.EXE", kind));
            ASSERT_EQ(Shell(UnlhaCommand() + " l " +
                                Quote((left.out.parent_path() / "part.lzh").string()),
                            &listing),
                      0);
            EXPECT_NE(listing.find("a.txt"), std::string::npos) << listing;
            EXPECT_EQ(listing.find("zero.bin"), std::string::npos) << listing;
            Made refused = MakeSfx(bytes, sw + " -gu1");
            EXPECT_EQ(refused.code, static_cast<int16_t>(0x8012)) << refused.report;
            EXPECT_NE(refused.report.find("zero.bin: too large for a self-extractor"),
                      std::string::npos)
                << refused.report;
            EXPECT_TRUE(FilesIn(refused.out).empty());
        }
    }
}
