#include "LibFixture.h"
#include "LzhBuilder.h"
#include "dosworld/Cp932.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace unlhatest;

namespace {

std::string MethodOf(char m) {
    return m == '0' ? "-lh0-" : std::string("-lh") + m + "-";
}

} // namespace

// Every level and method jlha writes: `unlha x` gives the source bytes, the same as lhasa's
// extraction, with the folders and times kept.
TEST(JlhaArchives, ExtractGivesTheSourceAndLhasasBytes) {
    const Fixtures& fx = Fixtures::Get();
    for (const JlhaArchive& a : fx.archives) {
        SCOPED_TRACE(a.path.filename().string());
        std::string listing;
        ASSERT_EQ(Shell(UnlhaCommand() + " l " + Quote(a.path.string()), &listing), 0);
        EXPECT_NE(listing.find(MethodOf(a.method) + " "), std::string::npos);
        EXPECT_NE(listing.find("sub/deep/"), std::string::npos);
        EXPECT_EQ(Shell(UnlhaCommand() + " t " + Quote(a.path.string())), 0);

        fs::path ours = FreshDir("ours"), theirs = FreshDir("lhasa");
        ASSERT_EQ(Shell(UnlhaCommand() + " x " + Quote(a.path.string()) + " " +
                        Quote((ours / "new").string())),
                  0);
        ASSERT_EQ(Shell("lhasa xqw=" + Quote(theirs.string()) + " " + Quote(a.path.string()) +
                        " >/dev/null 2>&1"),
                  0);
        for (const std::string& f : fx.files) {
            std::string source = lzhtest::ReadFile((fx.source / f).string());
            EXPECT_TRUE(lzhtest::ReadFile((ours / "new" / f).string()) == source) << f;
            // lhasa names files with the archive's CP932 bytes.
            EXPECT_TRUE(lzhtest::ReadFile((theirs / vellum::Utf8ToCp932(f)).string()) == source)
                << f;
            struct stat s1 {
            }, s2{};
            ::stat((fx.source / f).c_str(), &s1);
            ::stat((ours / "new" / f).c_str(), &s2);
            EXPECT_LE(std::abs(static_cast<long>(s1.st_mtime - s2.st_mtime)), 2) << f;
        }
        EXPECT_TRUE(fs::is_directory(ours / "new" / "sub" / "deep"));
    }
}

TEST(JlhaArchives, OneFlippedByteFailsTheTest) {
    const Fixtures& fx = Fixtures::Get();
    for (int level : {0, 1, 2})
        for (char m : {'0', '5', '7'}) {
            const JlhaArchive& a = fx.Find(level, m);
            std::string bytes = lzhtest::ReadFile(a.path.string());
            // The last member is big.bin; its data fill the back of the file.
            std::size_t at = bytes.size() - 1000;
            bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
            fs::path bad = FreshDir("flip") / "bad.lzh";
            lzhtest::WriteFile(bad.string(), bytes);
            std::string err;
            EXPECT_EQ(Shell(UnlhaCommand() + " t " + Quote(bad.string()) + " 2>&1", &err), 1)
                << level << m;
            EXPECT_NE(err.find("big.bin"), std::string::npos) << err;
        }
}
