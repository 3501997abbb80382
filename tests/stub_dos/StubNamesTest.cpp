// Member names made safe for DOS, and DOS time stamps: natively, then in DOSBox.
#include "DosBox.h"
#include "HostileArchive.h"
#include "LzhFixture.h"

#include "unlha/stubs/common16/DosTime.h"
#include "unlha/stubs/dos/DosName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace stubtest {
namespace {
namespace fs = std::filesystem;

struct NameCase {
    std::string in;
    bool keepPaths;
    std::string out;
    bool shortened;
    bool replaced;
};

TEST(StubNames, MakesSafeDosPaths) {
    const std::vector<NameCase> cases = {
        {"dir1\\small.txt", true, "DIR1\\SMALL.TXT", false, false},
        {"dir1/sub/big.txt", true, "DIR1\\SUB\\BIG.TXT", false, false},
        {"dir\xffsub\xff"
         "file",
         true, "DIR\\SUB\\FILE", false, false},
        {"dir1\\small.txt", false, "SMALL.TXT", false, false},
        {"..\\..\\x.txt", true, "X.TXT", false, false},
        {"a\\..\\.\\b.txt", true, "A\\B.TXT", false, false},
        {"C:\\a\\b.txt", true, "A\\B.TXT", false, false},
        {"c:x.txt", true, "X.TXT", false, false},
        {"\\\\server\\share\\f", true, "SERVER\\SHARE\\F", false, false},
        {"LongFileName.Text", true, "LONGFILE.TEX", true, false},
        {"a.b.c", true, "A.B", true, false},
        {"name.", true, "NAME", false, false},
        {".profile", true, "_.PRO", true, true},
        {"con", true, "_CON", false, true},
        {"Con.txt", true, "_CON.TXT", false, true},
        {"lpt1\\x", true, "_LPT1\\X", false, true},
        {"console.txt", true, "CONSOLE.TXT", false, false},
        {"a b+c.txt", true, "A_B_C.TXT", false, true},
        // CP932: a 5Ch second byte is no separator, and characters are never cut in half.
        {"\x95\x5c\\x.txt", true, "\x95\x5c\\X.TXT", false, false},
        {"\x95\x5c.txt", false, "\x95\x5c.TXT", false, false},
        {"\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0", true, "\x82\xa0\x82\xa0\x82\xa0\x82\xa0", true,
         false},
        {"abcdefg\x82\xa0", true, "ABCDEFG", true, false},
        {"\xb1\xb2.txt", true, "\xb1\xb2.TXT", false, false},
        // Bytes CP932 cannot show become "_".
        {"a\x80"
         "b",
         true, "A_B", false, true},
        {"a\x81", true, "A_", false, true},
        {"\xfd.txt", true, "_.TXT", false, true},
        {"\x81\x20x", true, "__X", false, true},
        {"bad\x01name.txt", true, "BAD_NAME.TXT", false, true},
        {"..", true, "", false, false},
        {"dir\\", true, "DIR", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        char out[64];
        dossfx::NameFix fix{};
        const int n =
            dossfx::MakeDosPath(reinterpret_cast<const unsigned char*>(c.in.data()),
                                static_cast<int>(c.in.size()), c.keepPaths, out, sizeof out, &fix);
        ASSERT_GE(n, 0);
        EXPECT_EQ(std::string(out, n), c.out);
        EXPECT_EQ(out[n], '\0');
        if (n) {
            EXPECT_EQ(fix.shortened, c.shortened);
            EXPECT_EQ(fix.replaced, c.replaced);
        }
    }
    char tiny[8];
    dossfx::NameFix fix{};
    const std::string longPath = "abcdefgh\\abcdefgh";
    EXPECT_EQ(dossfx::MakeDosPath(reinterpret_cast<const unsigned char*>(longPath.data()),
                                  static_cast<int>(longPath.size()), true, tiny, sizeof tiny, &fix),
              -1);
}

TEST(StubNames, DosTimeFromUnixTime) {
    const std::vector<std::pair<unsigned long, unsigned long>> cases = {
        {315532800, 0x00210000},  {951827696, 0x285D645C},  {1735689599, 0x599FBF7D},
        {4102444798, 0xEF9FBF7D}, {4107542400, 0xF0610000}, {0, 0x00210000},
    };
    for (const auto& [unix, dos] : cases)
        EXPECT_EQ(dos::TimeFromUnix(unix), dos) << unix;
}

TEST(StubNames, NamesInDosBoxStayInsideTheTarget) {
    const std::vector<std::pair<std::string, std::string>> members = {
        {"..\\EVIL1.TXT", "EVIL1.TXT"},
        {"C:\\EVIL2.TXT", "EVIL2.TXT"},
        {"\\ROOT.TXT", "ROOT.TXT"},
        {"SUB\\..\\..\\UP.TXT", "SUB/UP.TXT"},
        {"LongFileName.Text", "LONGFILE.TEX"},
        {"CON.TXT", "_CON.TXT"},
        {"BAD\x01NAME.TXT", "BAD_NAME.TXT"},
        {"A\x81.TXT", "A_.TXT"},
    };
    std::string archive;
    for (const auto& [name, file] : members)
        archive += Level0Member(name, "data of " + file + "\r\n");
    archive += '\0';
    const fs::path root = FreshDir("c");
    WriteSelfExtractor(root / "N" / "SFX.EXE", archive);
    const auto results = RunDosBox(root, {{"N", "SFX.EXE T\\SUB", ""}});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].exitCode, 0) << results[0].log;
    EXPECT_NE(results[0].log.find("LONGFILE.TEX  OK"), std::string::npos) << results[0].log;
    EXPECT_NE(results[0].log.find("8 files extracted, 1 shortened to 8.3."), std::string::npos)
        << results[0].log;
    std::vector<std::string> expected;
    for (const auto& [name, file] : members) {
        expected.push_back("T/SUB/" + file);
        EXPECT_EQ(ReadFile(root / "N" / "T" / "SUB" / file), "data of " + file + "\r\n");
    }
    expected.push_back("SFX.EXE");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesBelow(root / "N"), expected);
    for (const auto& file : FilesBelow(root))
        EXPECT_EQ(file.rfind("N/T/SUB/", 0) == 0 || file == "N/SFX.EXE", true) << file;
}

// Names built to escape or to make empty, "." or ".." parts. DOSBox takes no CP932 bytes in
// names, so the members with 表 (95 5C) fail there and the stub goes on.
TEST(StubNames, HostileNamesInDosBoxStayInsideTheTarget) {
    const fs::path root = FreshDir("c");
    WriteSelfExtractor(root / "N" / "SFX.EXE", lzhtest::HostileArchive());
    const auto results = RunDosBox(root, {{"N", "SFX.EXE T\\SUB", ""}});
    ASSERT_EQ(results.size(), 1u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"A/H9.TXT", "H9"}, {"D1/H3.TXT", "H3"},  {"D2/H5.TXT", "H5"},
        {"H10.TXT", "H10"}, {"H2.TXT", "H2"},     {"H4.TXT", "H4"},
        {"H8.TXT", "H8"},   {"LAST.TXT", "last"}, {"TOP/H1.TXT", "H1"},
    };
    std::vector<std::string> names;
    for (const auto& [name, data] : expected) {
        names.push_back("N/T/SUB/" + name);
        EXPECT_EQ(ReadFile(root / "N" / "T" / "SUB" / name), data) << results[0].log;
    }
    names.push_back("N/SFX.EXE");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(FilesBelow(root), names) << results[0].log;
    EXPECT_NE(results[0].log.find("(no name)  skipped: unusable name"), std::string::npos)
        << results[0].log;
    std::vector<std::string> folders;
    for (const auto& e : fs::recursive_directory_iterator(root / "N" / "T" / "SUB"))
        if (e.is_directory())
            folders.push_back(fs::relative(e.path(), root / "N" / "T" / "SUB").generic_string());
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"A", "D1", "D2", "D3", "TOP"})) << results[0].log;
}

// A UTF-16 name beside an 8-bit folder: the folder's 0xFF still separates, and each character
// DOS cannot show becomes one "_".
TEST(StubNames, UnicodeNamesKeepTheirFolders) {
    std::vector<lzhtest::MemberSpec> members = {lzhtest::Stored("U.TXT", "u", 2),
                                                lzhtest::Stored("V.TXT", "v", 2)};
    members[0].utf16Name = u"U.TXT";
    members[0].directory = "UDIR\xff";
    members[1].utf16Name = u"\u8868\u8868.TXT";
    members[1].directory = "UDIR\xffSUB\xff";
    const fs::path root = FreshDir("c");
    WriteSelfExtractor(root / "N" / "SFX.EXE", lzhtest::Archive(members));
    const auto results = RunDosBox(root, {{"N", "SFX.EXE T", ""}});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].exitCode, 0) << results[0].log;
    EXPECT_EQ(FilesBelow(root / "N" / "T"),
              (std::vector<std::string>{"UDIR/SUB/__.TXT", "UDIR/U.TXT"}))
        << results[0].log;
}

} // namespace
} // namespace stubtest
