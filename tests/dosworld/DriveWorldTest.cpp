#include "dosworld/DriveWorld.h"
#include "dosworld/Wildcard.h"
#include "support/TestEnvironment.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using vellum::platform::DriveWorld;
using vellum::platform::WildcardMatch;

namespace {

const DriveWorld& World() {
    return DriveWorld::Current();
}

class DriveWorldTest : public ::testing::Test {
protected:
    vbtest::TestEnvironment env{{{'C', "c"}, {'D', "d"}, {'E', ""}}};
};

} // namespace

TEST_F(DriveWorldTest, TableComesFromDrivesIni) {
    ASSERT_EQ(World().Drives().size(), 3u);
    EXPECT_TRUE(World().IsReady('c'));
    EXPECT_TRUE(World().IsReady('D'));
    EXPECT_TRUE(World().HasDrive('E'));
    EXPECT_FALSE(World().IsReady('E'));
    EXPECT_FALSE(World().HasDrive('Q'));
}

TEST_F(DriveWorldTest, WorkingFolderIsWhereTheProcessStands) {
    env.MakeDir('C', "Work/Sub");
    std::filesystem::current_path(env.Drive('C') / "Work/Sub");
    env.Reinstall();
    EXPECT_EQ(World().WorkingFolder(), "C:\\Work\\Sub");
    EXPECT_EQ(World().CurrentFolder('D'), "D:\\");
    EXPECT_EQ(World().Absolute("x.lzh").value(), "C:\\Work\\Sub\\x.lzh");
    EXPECT_EQ(World().Absolute("..\\y").value(), "C:\\Work\\y");
    EXPECT_EQ(World().Absolute("\\top").value(), "C:\\top");
    EXPECT_EQ(World().Absolute("c:z").value(), "C:\\Work\\Sub\\z");
    EXPECT_EQ(World().Absolute("d:z").value(), "D:\\z");
}

TEST_F(DriveWorldTest, ResolvesNamesWithoutRegardToCaseExactFirst) {
    env.WriteFile('C', "Arc/Data1.LZH");
    env.WriteFile('C', "Mixed/abc.txt", "lower");
    env.WriteFile('C', "Mixed/ABC.txt", "upper");
    auto c = env.Drive('C').string();
    EXPECT_EQ(World().ToNative("C:\\ARC\\DATA1.LZH").value(), c + "/Arc/Data1.LZH");
    EXPECT_EQ(World().ToNative("c:\\mixed\\ABC.txt").value(), c + "/Mixed/ABC.txt");
    EXPECT_EQ(World().ToNative("c:\\mixed\\abc.txt").value(), c + "/Mixed/abc.txt");
    EXPECT_EQ(World().Canonical("c:\\arc\\data1.lzh").value(), "C:\\Arc\\Data1.LZH");
    // A missing tail is kept as given, for creating it.
    EXPECT_EQ(World().ToNative("C:\\arc\\New\\x").value(), c + "/Arc/New/x");
    EXPECT_EQ(World().ToNative("C:\\").value(), c);
}

TEST_F(DriveWorldTest, BadPathsFailCleanly) {
    const char* bad[] = {
        "Q:\\X",  // unmapped drive
        "E:\\X",  // not ready
        "C:\\..", // above the root
        "C:\\A\\..\\..\\B",
        "C:\\a/b", // a name holding "/"
        "",
    };
    for (const char* path : bad)
        EXPECT_FALSE(World().ToNative(path)) << path;
    EXPECT_FALSE(World().ToNative(std::string("C:\\a\0b", 6)));
    EXPECT_FALSE(World().ListFolders("E:\\"));
    EXPECT_FALSE(World().ListFiles("C:\\missing", "*.*"));
    EXPECT_FALSE(World().MakeFolder("C:\\missing\\sub"));
    EXPECT_FALSE(World().CanOpenForReading("C:\\nothing.lzh"));
}

TEST_F(DriveWorldTest, NativeToDosUsesTheLongestRoot) {
    env.MakeDir('C', "Deep");
    auto c = env.Drive('C').string();
    EXPECT_EQ(World().ToDos(c + "/Deep").value(), "C:\\Deep");
    EXPECT_EQ(World().ToDos(c).value(), "C:\\");
    EXPECT_FALSE(World().ToDos(c + "/bad\\name"));
    EXPECT_FALSE(World().ToDos("/not/under/any/drive"));
    EXPECT_FALSE(World().ToDos("relative"));
}

TEST_F(DriveWorldTest, ListingsSortWithoutCaseAndHideDotAndSystemFiles) {
    env.WriteFile('C', "b.lzh");
    env.WriteFile('C', "A.LZH");
    env.WriteFile('C', "c.Lzh");
    env.WriteFile('C', ".hidden.lzh");
    env.WriteFile('C', "readme.txt");
    env.WriteFile('C', "bad\\name.lzh");
    env.MakeDir('C', "zeta");
    env.MakeDir('C', "Alpha");
    env.MakeDir('C', ".git");
    env.MakeDir('C', "dir.lzh");
    ASSERT_EQ(mkfifo((env.Drive('C') / "pipe.lzh").c_str(), 0600), 0);

    auto files = World().ListFiles("C:\\", "*.LZH").value();
    EXPECT_EQ(files, (std::vector<std::string>{"A.LZH", "b.lzh", "c.Lzh"}));
    auto folders = World().ListFolders("c:\\").value();
    EXPECT_EQ(folders, (std::vector<std::string>{"Alpha", "dir.lzh", "zeta"}));
    EXPECT_TRUE(World().ListFiles("C:\\", "abcdzyxw.___").value().empty());
}

TEST_F(DriveWorldTest, LookupOpenAndMakeFolder) {
    env.WriteFile('C', "Arc/Data1.lzh");
    env.WriteFile('C', "Arc/.secret");
    EXPECT_EQ(World().LookupFile("C:\\ARC", "DATA1.LZH").value(), "Data1.lzh");
    EXPECT_FALSE(World().LookupFile("C:\\ARC", ".secret"));
    EXPECT_FALSE(World().LookupFile("C:\\", "Arc")); // a folder is not a file
    EXPECT_TRUE(World().CanOpenForReading("c:\\arc\\data1.lzh"));
    EXPECT_FALSE(World().CanOpenForReading("C:\\Arc"));

    EXPECT_TRUE(World().MakeFolder("C:\\Arc\\New Dir"));
    EXPECT_TRUE(std::filesystem::is_directory(env.Drive('C') / "Arc/New Dir"));
    EXPECT_FALSE(World().MakeFolder("C:\\ARC\\new dir")); // exists without regard to case
    EXPECT_TRUE(World().FolderExists("c:\\arc\\NEW DIR"));
}

TEST(DriveWorldDefaults, HomeIsCAndRootIsZ) {
    auto drives = DriveWorld::DefaultDrives();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].letter, 'C');
    EXPECT_EQ(drives[0].root, std::getenv("HOME"));
    EXPECT_EQ(drives[1].letter, 'Z');
    EXPECT_EQ(drives[1].root, "/");
    DriveWorld world(drives, "/usr/share");
    EXPECT_EQ(world.WorkingFolder(), "Z:\\usr\\share");
}

TEST(Wildcard, MatchesDosPatternsWithoutCase) {
    struct Case {
        const char* name;
        const char* patterns;
        bool match;
    } cases[] = {
        {"a.lzh", "*.LZH", true},
        {"A.LZH", "*.lzh", true},
        {"a.lzh.bak", "*.LZH", false},
        {"x.exe", "*.LZH;*.EXE", true},
        {"x.lha", "*.LZH;*.EXE;*.LHA", true},
        {"noext", "*.*", true},
        {"abcdzyxw.txt", "abcdzyxw.___", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"anything", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatch(c.name, c.patterns), c.match) << c.name << " ~ " << c.patterns;
}

// Names an extractor left in Shift-JIS or Latin-1 bytes: shown decoded, and the DOS name leads
// back to the same native bytes.
TEST_F(DriveWorldTest, NamesThatAreNotUtf8MapBothWays) {
    struct Case {
        std::string native; // bytes on disk
        std::string dos;    // UTF-8
    } cases[] = {
        {"\x93\xfa\x96\x7b.LZH", "日本.LZH"},             // Shift-JIS, a trail byte is "{"
        {"\x95\x5c.lzh", "表.lzh"},                       // Shift-JIS, a trail byte is "\"
        {"caf\xe9.LZH", "café.LZH"},                      // Latin-1: not CP932, byte for byte
        {"\x83\x54\x83\x93\x83\x76\x83\x8b", "サンプル"}, // a folder
    };
    const auto c = env.Drive('C').string();
    for (int i = 0; i < 3; ++i)
        env.WriteFile('C', "Arc/" + cases[i].native);
    env.WriteFile('C', "Arc/" + cases[3].native + "/IN.LZH");

    EXPECT_EQ(World().ListFiles("C:\\ARC", "*.LZH").value(),
              (std::vector<std::string>{"café.LZH", "日本.LZH", "表.lzh"}));
    EXPECT_EQ(World().ListFolders("C:\\ARC").value(), (std::vector<std::string>{"サンプル"}));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dos);
        EXPECT_EQ(World().ToNative("C:\\Arc\\" + k.dos).value(), c + "/Arc/" + k.native);
        EXPECT_EQ(World().ToDos(c + "/Arc/" + k.native).value(), "C:\\Arc\\" + k.dos);
    }
    EXPECT_EQ(World().LookupFile("C:\\ARC", "CAFé.LZH").value(), "café.LZH");
    EXPECT_EQ(World().LookupFile("C:\\ARC", "日本.LZH").value(), "日本.LZH");
    EXPECT_EQ(World().LookupFile("C:\\ARC\\サンプル", "IN.LZH").value(), "IN.LZH");
    EXPECT_TRUE(World().CanOpenForReading("C:\\ARC\\サンプル\\IN.LZH"));
    EXPECT_EQ(World().Canonical("c:\\arc\\CAFé.lzh").value(), "C:\\Arc\\café.LZH");
    EXPECT_FALSE(World().MakeFolder("C:\\Arc\\サンプル")); // it is there already
}
