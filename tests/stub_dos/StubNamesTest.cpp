// Member names made safe for DOS, and DOS time stamps: natively, then in DOSBox.
#include "DosBox.h"
#include "HostileArchive.h"
#include "LzhFixture.h"

#include "unlha/stubs/common16/DosTime.h"
#include "unlha/stubs/dos/DosName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace stubtest {
namespace {
namespace fs = std::filesystem;

struct NameCase {
    std::string in;
    bool keepPaths;
    std::string out;
    bool shortened;
};

int DosPath(const std::string& dir, const std::string& name, bool unicode, bool keepPaths,
            char* out, int outSize, bool* shortened) {
    return dossfx::MakeDosPath(
        reinterpret_cast<const unsigned char*>(dir.data()), static_cast<unsigned>(dir.size()),
        reinterpret_cast<const unsigned char*>(name.data()), static_cast<unsigned>(name.size()),
        unicode, keepPaths, out, outSize, shortened);
}

TEST(StubNames, MakesSafeDosPaths) {
    const std::vector<NameCase> cases = {
        {"dir1\\small.txt", true, "DIR1\\SMALL.TXT", false},
        {"dir1/sub/big.txt", true, "DIR1\\SUB\\BIG.TXT", false},
        {"dir\xffsub\xff"
         "file",
         true, "DIR\\SUB\\FILE", false},
        {"dir1\\small.txt", false, "SMALL.TXT", false},
        {"..\\..\\x.txt", true, "X.TXT", false},
        {"a\\..\\.\\b.txt", true, "A\\B.TXT", false},
        {"C:\\a\\b.txt", true, "A\\B.TXT", false},
        {"c:x.txt", true, "X.TXT", false},
        {"\\\\server\\share\\f", true, "SERVER\\SHARE\\F", false},
        {"LongFileName.Text", true, "LONGFILE.TEX", true},
        {"a.b.c", true, "A.B", true},
        {"name.", true, "NAME", false},
        {".profile", true, "_.PRO", true},
        {"con", true, "_CON", false},
        {"Con.txt", true, "_CON.TXT", false},
        {"lpt1\\x", true, "_LPT1\\X", false},
        {"console.txt", true, "CONSOLE.TXT", false},
        {"a b+c.txt", true, "A_B_C.TXT", false},
        // CP932: a 5Ch second byte is no separator, and characters are never cut in half.
        {"\x95\x5c\\x.txt", true, "\x95\x5c\\X.TXT", false},
        {"\x95\x5c.txt", false, "\x95\x5c.TXT", false},
        {"\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0", true, "\x82\xa0\x82\xa0\x82\xa0\x82\xa0",
         true},
        {"abcdefg\x82\xa0", true, "ABCDEFG", true},
        {"\xb1\xb2.txt", true, "\xb1\xb2.TXT", false},
        // Bytes CP932 cannot show become "_".
        {"a\x80"
         "b",
         true, "A_B", false},
        {"a\x81", true, "A_", false},
        {"\xfd.txt", true, "_.TXT", false},
        {"\x81\x20x", true, "__X", false},
        {"bad\x01name.txt", true, "BAD_NAME.TXT", false},
        {"..", true, "", false},
        {"dir\\", true, "DIR", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        char out[64];
        bool shortened = false;
        const int n = DosPath("", c.in, false, c.keepPaths, out, sizeof out, &shortened);
        ASSERT_GE(n, 0);
        EXPECT_EQ(std::string(out, n), c.out);
        EXPECT_EQ(out[n], '\0');
        if (n) {
            EXPECT_EQ(shortened, c.shortened);
        }
    }
    char tiny[8];
    bool shortened = false;
    EXPECT_EQ(DosPath("", "abcdefgh\\abcdefgh", false, true, tiny, sizeof tiny, &shortened), -1);
}

// The folder header and the name split alike, by the core's rule; in a unicode name each
// character that is not ASCII becomes one "_".
TEST(StubNames, FoldersAndUnicodeNames) {
    const std::string table = "\x95\x5c"; // 表, second byte 0x5C
    const std::map<std::string, std::string> hostile = {
        {"H1", "TOP\\H1.TXT"},      {"H2", "H2.TXT"},     {"H3", "D1\\H3.TXT"},
        {"H4", "H4.TXT"},           {"H5", "D2\\H5.TXT"}, {"H6", table + "\\H6.TXT"},
        {"H7", table + "\\H7.TXT"}, {"H8", "H8.TXT"},     {"H9", "A\\H9.TXT"},
        {"H10", "H10.TXT"},         {"H11", ""},          {"H12", "D3\\" + table + "\\H12.TXT"},
    };
    char out[64];
    bool shortened = false;
    for (const auto& m : lzhtest::HostileMembers()) {
        SCOPED_TRACE(m.label);
        const int n =
            DosPath(m.member.directory, m.member.name, false, true, out, sizeof out, &shortened);
        ASSERT_GE(n, 0);
        EXPECT_EQ(std::string(out, n), hostile.at(m.label));
    }
    const std::string hyo = "\xe8\xa1\xa8"; // 表 in UTF-8
    const int n = DosPath("UDIR\xff", hyo + hyo + ".txt", true, true, out, sizeof out, &shortened);
    EXPECT_EQ(std::string(out, n), "UDIR\\__.TXT");
    EXPECT_EQ(DosPath("", "a\\" + hyo + "\\..", true, false, out, sizeof out, &shortened), 1);
    EXPECT_EQ(std::string(out), "_");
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

// A folder path of 553 bytes is shortened as any other; one longer than the stub reads is
// skipped with a line of its own, and the members after it are extracted: in the archive as
// written, and as `s` writes it at levels 1 and 2. A UTF-16 folder ends each folder with 0xFFFF.
TEST(StubNames, LongPathsShortenedOrSkippedOneByOne) {
    auto folders = [](std::size_t size) {
        std::string out;
        while (out.size() < size)
            out += std::string(78, char('A' + out.size() % 26)) + '\xff';
        out.resize(size - 1);
        return out + '\xff';
    };
    std::vector<lzhtest::MemberSpec> members = {
        lzhtest::Stored("A.TXT", "a", 2), lzhtest::Stored("B.TXT", "b", 2),
        lzhtest::Stored("C.TXT", "c", 2), lzhtest::Stored("D.TXT", "d", 2)};
    members[0].directory = folders(553);
    members[1].utf16Dir = u"TEST\uFFFFSUB\uFFFF";
    members[2].directory = folders(1100);
    const fs::path root = FreshDir("c");
    const fs::path archive = FreshDir("in") / "LONG.LZH";
    WriteFile(archive, lzhtest::Archive(members));
    WriteSelfExtractor(root / "N" / "LONG.EXE", lzhtest::Archive(members));
    const std::string unlha = (BuildDir() / "bin" / "unlha").string();
    for (const char* level : {"1", "2"}) {
        fs::create_directories(root / (std::string("G") + level));
        int status = -1;
        const std::string made =
            Shell("'" + unlha + "' s -gm" + level + " '" + archive.string() + "' '" +
                      (root / (std::string("G") + level)).string() + "/' 2>&1",
                  &status);
        ASSERT_EQ(status, 0) << made;
    }
    const auto results = RunDosBox(
        root, {{"N", "LONG.EXE T", ""}, {"G1", "LONG.EXE T", ""}, {"G2", "LONG.EXE T", ""}});
    ASSERT_EQ(results.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const char* folder[] = {"N", "G1", "G2"};
        SCOPED_TRACE(folder[i]);
        EXPECT_EQ(FilesBelow(root / folder[i] / "T"),
                  (std::vector<std::string>{"AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/"
                                            "FFFFFFFF/GGGGGGGG/A.TXT",
                                            "D.TXT", "TEST/SUB/B.TXT"}))
            << results[i].log;
        EXPECT_NE(results[i].log.find("(long name)  skipped: unusable name\r\nD.TXT  OK"),
                  std::string::npos)
            << results[i].log;
    }
}

} // namespace
} // namespace stubtest
