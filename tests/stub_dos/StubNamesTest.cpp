// Member names made safe for DOS, and DOS time stamps: natively, then in DOSBox.
#include "DosBox.h"
#include "HostileArchive.h"
#include "LzhFixture.h"

#include "unlha/stubs/common16/DosTime.h"
#include "unlha/stubs/dos/DosName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

TEST(StubNames, NumberedNamesFitEightBytes) {
    struct Case {
        std::string in;
        unsigned n;
        std::string out; // empty: refused
    };
    const std::vector<Case> cases = {
        {"LONGNAME.TXT", 1, "LONGNA~1.TXT"},
        {"LONGNAME.TXT", 10, "LONGN~10.TXT"},
        {"A.TXT", 2, "A~2.TXT"},
        {"ABCDEFGH", 1, "ABCDEF~1"},
        {"D.X\\SUB\\LONGNAME.TX", 3, "D.X\\SUB\\LONGNA~3.TX"},
        {"LONGNAME.TXT", 1234567, "~1234567.TXT"},
        {"LONGNAME.TXT", 12345678, ""},
        // CP932 characters are never cut in half, and a 5Ch second byte is no separator.
        {"\x82\xa0\x82\xa0\x82\xa0\x82\xa0.TXT", 1, "\x82\xa0\x82\xa0\x82\xa0~1.TXT"},
        {"\x82\xa0\x82\xa0\x82\xa0\x82\xa0.TXT", 10, "\x82\xa0\x82\xa0~10.TXT"},
        {"ABCDE\x82\xa0.TXT", 1, "ABCDE~1.TXT"},
        {"\x95\x5c\x95\x5c\x95\x5c\x95\x5c", 1, "\x95\x5c\x95\x5c\x95\x5c~1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in + " " + std::to_string(c.n));
        char out[64];
        const int n = dossfx::NumberedName(c.in.c_str(), c.n, out, sizeof out);
        if (c.out.empty()) {
            EXPECT_EQ(n, -1);
            continue;
        }
        ASSERT_EQ(n, static_cast<int>(c.out.size()));
        EXPECT_EQ(std::string(out), c.out);
        EXPECT_EQ(dossfx::NumberedName(c.in.c_str(), c.n, out, n), -1);
        EXPECT_EQ(dossfx::NumberedName(c.in.c_str(), c.n, out, n + 1), n);
    }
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

// Names that shorten to one 8.3 name each get a file of their own: the first the 8.3 name, the
// next the first NAME~N.EXT this run has not written. Real 8.3 names are kept as they are.
TEST(StubNames, NamesThatShortenAlikeAreKeptApart) {
    struct Case {
        std::string folder;
        std::vector<std::string> members;
        std::vector<std::string> files; // in member order
    };
    std::vector<Case> cases = {
        {"TWO", {"longname_alpha.txt", "longname_beta.txt"}, {"LONGNAME.TXT", "LONGNA~1.TXT"}},
        {"ELEVEN", {}, {"LONGNAME.TXT"}},
        {"REAL",
         {"LONGNA~1.TXT", "longname_alpha.txt", "longname_beta.txt"},
         {"LONGNA~1.TXT", "LONGNAME.TXT", "LONGNA~2.TXT"}},
        {"DIRS",
         {"longfolder_a\\x.txt", "longfolder_b\\x.txt", "longfolder_b\\y.txt"},
         {"LONGFOLD/X.TXT", "LONGFOLD/X~1.TXT", "LONGFOLD/Y.TXT"}},
        {"ASK", {"longname_alpha.txt", "longname_beta.txt"}, {"LONGNAME.TXT", "LONGNA~1.TXT"}},
    };
    for (int i = 0; i <= 10; ++i)
        cases[1].members.push_back("longname_" + std::to_string(i) + ".txt");
    for (int i = 1; i <= 9; ++i)
        cases[1].files.push_back("LONGNA~" + std::to_string(i) + ".TXT");
    cases[1].files.push_back("LONGN~10.TXT");

    const fs::path root = FreshDir("c");
    std::vector<DosRun> runs;
    for (const auto& c : cases) {
        std::string archive;
        for (const auto& m : c.members)
            archive += Level0Member(m, "data of " + m + "\r\n");
        WriteSelfExtractor(root / c.folder / "SFX.EXE", archive + '\0');
        if (c.folder == "ASK") {
            WriteFile(root / c.folder / "LONGNA~1.TXT", "old\r\n");
            runs.push_back({c.folder, "SFX.EXE", "Y"});
        } else {
            runs.push_back({c.folder, "SFX.EXE /Y", ""});
            runs.push_back({c.folder, "SFX.EXE /Y", ""}); // replaces, makes nothing new
        }
    }
    const auto results = RunDosBox(root, runs);
    ASSERT_EQ(results.size(), runs.size());
    std::size_t at = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string& log = results[at].log;
        EXPECT_EQ(results[at].exitCode, 0) << log;
        std::vector<std::string> expected = {"SFX.EXE"};
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            expected.push_back(c.files[i]);
            EXPECT_EQ(ReadFile(root / c.folder / c.files[i]), "data of " + c.members[i] + "\r\n");
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesBelow(root / c.folder), expected) << log;
        const bool real = c.folder == "REAL";
        const std::string mapped = c.folder == "DIRS" ? "LONGFOLD\\X.TXT -> LONGFOLD\\X~1.TXT"
                                   : real             ? "LONGNAME.TXT -> LONGNA~2.TXT"
                                                      : "LONGNAME.TXT -> LONGNA~1.TXT";
        EXPECT_NE(log.find(mapped), std::string::npos) << log;
        const std::string summary = std::to_string(c.members.size()) + " files extracted, " +
                                    std::to_string(c.members.size() - real) + " shortened to 8.3.";
        EXPECT_NE(log.find(summary), std::string::npos) << log;
        if (c.folder == "ASK") {
            EXPECT_NE(log.find("LONGNA~1.TXT exists. Replace? (Y/N/A) Y"), std::string::npos)
                << log;
            EXPECT_EQ(log.find("LONGNAME.TXT exists"), std::string::npos) << log;
            ++at;
        } else {
            EXPECT_EQ(results[at + 1].exitCode, 0) << results[at + 1].log;
            EXPECT_NE(results[at + 1].log.find(summary), std::string::npos) << results[at + 1].log;
            at += 2;
        }
    }
}

// Past the names the stub can keep (64 KiB of them), every existing file counts as written:
// a made name then never replaces a file, even one from before this run.
TEST(StubNames, WhenTheWrittenNamesOverflowExistingFilesCountAsTaken) {
    std::string archive = Level0Member("longname_alpha.txt", "alpha\r\n");
    // 1400 names of 48 bytes, in folders of 50 files.
    char name[64];
    for (int i = 0; i < 1400; ++i) {
        std::snprintf(name, sizeof name, "AAAAA%03d\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\N%07d.TXT",
                      i / 50, i);
        archive += Level0Member(name, "");
    }
    archive += Level0Member("longname_beta.txt", "beta\r\n") + '\0';
    const fs::path root = FreshDir("c");
    WriteSelfExtractor(root / "O" / "SFX.EXE", archive);
    WriteFile(root / "O" / "LONGNA~1.TXT", "old\r\n");
    const auto results = RunDosBox(root, {{"O", "SFX.EXE /Y", ""}});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].exitCode, 0);
    EXPECT_NE(results[0].log.find("LONGNAME.TXT -> LONGNA~2.TXT"), std::string::npos);
    EXPECT_EQ(ReadFile(root / "O" / "LONGNAME.TXT"), "alpha\r\n");
    EXPECT_EQ(ReadFile(root / "O" / "LONGNA~1.TXT"), "old\r\n");
    EXPECT_EQ(ReadFile(root / "O" / "LONGNA~2.TXT"), "beta\r\n");
    EXPECT_EQ(FilesBelow(root / "O").size(), 1400u + 4);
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
