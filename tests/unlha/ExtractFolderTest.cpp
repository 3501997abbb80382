#include "LibFixture.h"
#include "LzhBuilder.h"
#include "SfxTestSupport.h"
#include "unlha/archive/ArchiveFile.h"
#include "unlha/archive/Extractor.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace unlhatest;

namespace {

// Extracts `members` into `dest`; the problems reported, one "member: why" line each.
std::string ExtractInto(const fs::path& dir, const fs::path& dest,
                        const std::vector<lzhtest::MemberSpec>& members, bool* ok) {
    const fs::path path = dir / "a.lzh";
    lzhtest::WriteFile(path.string(), lzhtest::Archive(members));
    auto a = unlha::ArchiveFile::Open(path.string());
    EXPECT_TRUE(a && a->Locate() == unlha::core::Status::Ok);
    std::string problems;
    if (!a)
        return "not opened";
    bool all = unlha::ExtractAll(*a, dest.string(), {}, [&](const auto& m, const auto& why) {
        problems += m + ": " + why + "\n";
    });
    *ok = all;
    return problems;
}

lzhtest::MemberSpec Folder(const std::string& folder, std::uint32_t time) {
    lzhtest::MemberSpec m;
    m.method = "-lhd-";
    m.directory = folder;
    m.time = time;
    return m;
}

} // namespace

// Members that go back and forth between folders, deeper and shallower, each land in its own.
TEST(ExtractFolder, MembersMovingBetweenFoldersLandInTheirOwn) {
    const char* names[] = {"a\\1", "a\\b\\2",    "a\\3",    "c\\4", "a\\b\\5",
                           "6",    "a\\b\\c\\7", "a\\b\\8", "c\\9", "a\\10"};
    std::vector<lzhtest::MemberSpec> members{Folder("a\xFF"
                                                    "b\xFF",
                                                    1000000000),
                                             Folder("a\xFF", 1100000000)};
    for (const char* n : names)
        members.push_back(lzhtest::Stored(n, std::string("data of ") + n, 1));
    fs::path dir = FreshDir("folders");
    bool ok = false;
    EXPECT_EQ(ExtractInto(dir, dir / "d", members, &ok), "");
    EXPECT_TRUE(ok);
    for (std::string n : names) {
        const std::string want = "data of " + n;
        std::replace(n.begin(), n.end(), '\\', '/');
        EXPECT_EQ(lzhtest::ReadFile((dir / "d" / n).string()), want) << n;
    }
    EXPECT_EQ(FilesIn(dir / "d" / "a" / "b"), (std::vector<std::string>{"2", "5", "8", "c"}));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "d" / "a" / "b").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1000000000);
    ASSERT_EQ(::stat((dir / "d" / "a").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1100000000);
}

// A symlinked folder is refused each time a member comes back to it, while the members
// between, in a real folder, are written.
TEST(ExtractFolder, SymlinkedFolderIsRefusedEachTime) {
    fs::path dir = FreshDir("folders-link");
    fs::create_directories(dir / "outside");
    fs::create_directories(dir / "d");
    fs::create_directory_symlink(dir / "outside", dir / "d" / "s");
    bool ok = true;
    const std::string problems =
        ExtractInto(dir, dir / "d",
                    {lzhtest::Stored("s\\x", "evil", 1), lzhtest::Stored("a\\1", "one", 1),
                     lzhtest::Stored("s\\deeper\\y", "evil", 1), lzhtest::Stored("a\\2", "two", 1),
                     lzhtest::Stored("s\\z", "evil", 1)},
                    &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(problems, "s/x: a symbolic link is in the way, not followed\n"
                        "s/deeper/y: a symbolic link is in the way, not followed\n"
                        "s/z: a symbolic link is in the way, not followed\n");
    EXPECT_TRUE(fs::is_empty(dir / "outside"));
    EXPECT_EQ(lzhtest::ReadFile((dir / "d" / "a" / "1").string()), "one");
    EXPECT_EQ(lzhtest::ReadFile((dir / "d" / "a" / "2").string()), "two");
}

namespace {

lzhtest::MemberSpec FolderMode(const std::string& folder, int mode) {
    lzhtest::MemberSpec m = Folder(folder, 1000000000);
    m.unixMode = mode;
    return m;
}

mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

} // namespace

// Stored folder modes, less the umask, once the folder's files are in: only on folders this
// run made.
TEST(ExtractFolder, StoredModesOnFoldersThisRunMade) {
    const mode_t was = ::umask(027);
    const struct {
        const char* what;
        std::vector<lzhtest::MemberSpec> members;
        std::vector<std::pair<std::string, mode_t>> modes;
    } cases[] = {
        {"private",
         {FolderMode("private\xFF", 040700), lzhtest::Stored("private\\a.txt", "a", 1)},
         {{"private", 0700}}},
        {"read-only, files after it",
         {FolderMode("ro\xFF", 040555), lzhtest::Stored("ro\\in\\f.txt", "f", 1)},
         {{"ro", 0550}, {"ro/in", 0750}}},
        {"folder after its files",
         {lzhtest::Stored("late\\sub\\f.txt", "f", 1), FolderMode("late\xFFsub\xFF", 040511),
          FolderMode("late\xFF", 040711)},
         {{"late", 0710}, {"late/sub", 0510}}},
        {"there before", {FolderMode("keep\xFF", 040700)}, {{"keep", 0705}}},
        {"no mode stored", {Folder("plain\xFF", 1000000000)}, {{"plain", 0750}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = FreshDir("modes");
        fs::create_directories(dir / "d" / "keep");
        ::chmod((dir / "d" / "keep").c_str(), 0705);
        bool ok = false;
        EXPECT_EQ(ExtractInto(dir, dir / "d", c.members, &ok), "");
        EXPECT_TRUE(ok);
        for (const auto& [folder, mode] : c.modes)
            EXPECT_EQ(ModeOf(dir / "d" / folder), mode) << folder;
        for (auto m : c.members) {
            std::replace(m.name.begin(), m.name.end(), '\\', '/');
            if (m.method != "-lhd-")
                EXPECT_TRUE(fs::is_regular_file(dir / "d" / m.name)) << m.name;
        }
    }
    ::umask(was);
}
