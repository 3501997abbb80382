// Archives with the header quirks of historical tools, through the command and the library.
#include "LibFixture.h"
#include "LzhBuilder.h"
#include "QuirkHeaders.h"
#include "SfxTestSupport.h"

#include <gtest/gtest.h>

using namespace unlhatest;
using lzhtest::Ext;

namespace {

struct QuirkArchive {
    const char* file;
    std::string bytes;
    const char* member; // its path after extraction (UTF-8)
};

const std::string kData = "historical\n" + lzhtest::MixedData(3000, 11);

std::vector<QuirkArchive> Archives() {
    using namespace lzhtest;
    auto one = [](const RawMember& m) { return Write(m) + '\0'; };
    return {
        {"melt.lzh", one(LhMeltMember("melt.txt", kData)), "melt.txt"},
        {"meltsfx.exe", PeStub(31744) + one(LhMeltMember("sfx.txt", kData)), "sfx.txt"},
        {"three.lzh", one(WindowsMember(3, {Ext(0x01, "three.txt")}, kData)), "three.txt"},
        {"utf16.lzh",
         one(WindowsMember(2,
                           {Ext(0x01, "\x93\xfa\x96\x7b.txt"), Ext(0x02, "sub\xFF"),
                            Ext(0x44, Utf16(u"\u65e5\u672c.txt")), Ext(0x45, Utf16(u"sub\\"))},
                           kData)),
         "sub/\xe6\x97\xa5\xe6\x9c\xac.txt"},
        {"cp932.lzh", one(WindowsMember(2, {Ext(0x01, "\x95\x5C.txt")}, kData)),
         "\xe8\xa1\xa8.txt"},
        {"os9.lzh", one(Os9Member("os9.txt", kData)), "os9.txt"},
    };
}

} // namespace

TEST(QuirkArchives, ListTestAndExtract) {
    const Library& lib = Library::Get();
    for (const QuirkArchive& a : Archives()) {
        SCOPED_TRACE(a.file);
        fs::path dir = FreshDir("quirk");
        std::string path = (dir / a.file).string();
        lzhtest::WriteFile(path, a.bytes);
        EXPECT_EQ(lib.UnLhaCheckArchive(path.c_str(), 1), 1);
        EXPECT_EQ(lib.UnLhaCheckArchive(path.c_str(), 2), 1);
        std::string out;
        EXPECT_EQ(Shell(UnlhaCommand() + " l " + Quote(path) + " 2>&1", &out), 0) << out;
        EXPECT_EQ(Shell(UnlhaCommand() + " t " + Quote(path) + " 2>&1", &out), 0) << out;
        fs::path dest = dir / "out";
        EXPECT_EQ(Shell(UnlhaCommand() + " x " + Quote(path) + " " + Quote(dest.string()) + " 2>&1",
                        &out),
                  0)
            << out;
        ASSERT_TRUE(fs::exists(dest / a.member)) << out;
        EXPECT_TRUE(lzhtest::ReadFile((dest / a.member).string()) == kData);
    }
}

// Converted to a self-extractor, the member comes out of the new archive the same.
TEST(QuirkArchives, ConvertToSelfExtractors) {
    const Library& lib = Library::Get();
    const char* const kinds[] = {"s -jyo -x1 -gu1", "s -jw2 -x1 -gu1", "s -gw2 -x1 -gu1"};
    for (const QuirkArchive& a : Archives()) {
        for (int kind = 0; kind < 3; ++kind) {
            if (!HaveStub(kind))
                continue;
            SCOPED_TRACE(std::string(a.file) + " " + kinds[kind]);
            fs::path dir = FreshDir("quirksfx");
            std::string path = (dir / a.file).string();
            lzhtest::WriteFile(path, a.bytes);
            fs::path out = dir / "out";
            fs::create_directories(out);
            std::string report;
            ASSERT_EQ(
                lib.Run(std::string(kinds[kind]) + " " + path + " " + out.string() + "/", &report),
                0)
                << report;
            std::vector<std::string> made = FilesIn(out);
            ASSERT_EQ(made.size(), 1u);
            fs::path dest = dir / "x";
            std::string text;
            EXPECT_EQ(Shell(UnlhaCommand() + " x " + Quote((out / made[0]).string()) + " " +
                                Quote(dest.string()) + " 2>&1",
                            &text),
                      0)
                << text;
            EXPECT_TRUE(lzhtest::ReadFile((dest / a.member).string()) == kData);
        }
    }
}

TEST(QuirkArchives, DamagedNeighboursAreRefused) {
    const Library& lib = Library::Get();
    std::string melt = lzhtest::Write(lzhtest::LhMeltMember("melt.txt", kData)) + '\0';
    const std::size_t dataAt = melt.size() - 1 - kData.size();
    melt[dataAt - 5] ^= 0x01; // the header CRC
    lzhtest::RawMember os9 = lzhtest::Os9Member("os9.txt", kData);
    os9.extended.push_back(Ext(0x00, std::string("\0\0", 2)));
    for (const std::string& bytes : {melt, lzhtest::Write(os9) + '\0'}) {
        fs::path dir = FreshDir("damaged");
        std::string path = (dir / "bad.lzh").string();
        lzhtest::WriteFile(path, bytes);
        EXPECT_EQ(lib.UnLhaCheckArchive(path.c_str(), 1), 0);
        EXPECT_NE(Shell(UnlhaCommand() + " t " + Quote(path) + " >/dev/null 2>&1"), 0);
    }
}
