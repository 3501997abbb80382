// Names in the code page their header states (0x46), and UTF-16 folders (0x45) whose
// separator is 0xFFFF, as every reader of the library gets them.
#include "LibFixture.h"
#include "LzhBuilder.h"
#include "unlha/archive/ArchiveFile.h"
#include "unlha/archive/MemberName.h"

#include <gtest/gtest.h>

namespace {

using Parts = std::vector<std::string>;

std::string CodePage(std::uint32_t page) {
    std::string e = "\x46";
    lzhtest::Le(e, page, 4);
    return e;
}

struct Read {
    Parts utf8, cp932;
};

std::vector<Read> ReadAll(const std::vector<lzhtest::MemberSpec>& members) {
    const auto path = unlhatest::FreshDir("stated-names") / "A.LZH";
    lzhtest::WriteFile(path.string(), lzhtest::Archive(members));
    auto archive = unlha::ArchiveFile::Open(path.string());
    std::vector<Read> out;
    if (!archive)
        return out;
    archive->ForEach([&](const unlha::core::Header& h) {
        out.push_back({unlha::MemberComponentsUtf8(h), unlha::MemberComponentsCp932(h)});
        return unlha::core::Status::Ok;
    });
    return out;
}

TEST(StatedNames, NamesAndFoldersInTheirCodePage) {
    struct Case {
        std::uint32_t page; // 0: no 0x46 header
        std::string folder, name;
        Parts utf8, cp932;
    };
    const Case cases[] = {
        {65001,
         "\xE6\x96\x87\xE6\x9B\xB8\xFF",
         "日本語テキスト.txt",
         {"文書", "日本語テキスト.txt"},
         {"\x95\xB6\x8F\x91", "\x93\xFA\x96\x7B\x8C\xEA\x83\x65\x83\x4C\x83\x58\x83\x67.txt"}},
        {932,
         "\x95\xB6\x8F\x91\xFF",
         "\x95\x5C.txt",
         {"文書", "表.txt"},
         {"\x95\xB6\x8F\x91", "\x95\x5C.txt"}},
        {1252, "d\xE9j\xE0\xFF", "caf\xE9.txt", {"déjà", "café.txt"}, {"d?j?", "caf?.txt"}},
        {1252, "", "a\xFF.txt", {"a", ".txt"}, {"a", ".txt"}}, // 0xFF separates in any page
        // No such code page in iconv, or none stated: CP932 as before.
        {99999, "", "\x95\x5C.txt", {"表.txt"}, {"\x95\x5C.txt"}},
        {0, "", "caf\xE9.txt", {"caf_.txt"}, {"caf_.txt"}},
    };
    std::vector<lzhtest::MemberSpec> members;
    for (const Case& c : cases) {
        auto m = lzhtest::Stored(c.name, "x");
        m.directory = c.folder;
        if (c.page)
            m.extraExtended.push_back(CodePage(c.page));
        members.push_back(m);
    }
    const auto got = ReadAll(members);
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "code page " << cases[i].page);
        EXPECT_EQ(got[i].utf8, cases[i].utf8);
        EXPECT_EQ(got[i].cp932, cases[i].cp932);
    }
}

TEST(StatedNames, Utf16FoldersEndEachFolderWithFfff) {
    auto file = lzhtest::Stored("", "x");
    file.utf16Dir = u"\u00DC\u00D6\u00C4\u00FC\u00F6\u00E4\uFFFF";
    file.utf16Name = u"a.txt";
    auto dir = lzhtest::Stored("", "");
    dir.method = "-lhd-";
    dir.utf16Dir = u"\u30C6\u30B9\u30C8\uFFFFsub\uFFFF";
    const auto got = ReadAll({file, dir});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].utf8, (Parts{"ÜÖÄüöä", "a.txt"}));
    EXPECT_EQ(got[1].utf8, (Parts{"テスト", "sub"}));
    EXPECT_EQ(got[1].cp932, (Parts{"\x83\x65\x83\x58\x83\x67", "sub"}));
}

} // namespace
