#include "HostileNames.h"
#include "LibFixture.h"
#include "SfxTestSupport.h"
#include "unlha/archive/ArchiveFile.h"
#include "unlha/archive/Extractor.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace unlhatest;

namespace {

struct Outcome {
    bool ok = false;
    std::string problems; // "member: why" lines
};

Outcome Extract(const fs::path& archive, const fs::path& dest, bool replace = false) {
    auto a = unlha::ArchiveFile::Open(archive.string());
    EXPECT_TRUE(a && a->Locate() == unlha::core::Status::Ok);
    Outcome r;
    if (!a)
        return r;
    unlha::ExtractOptions options;
    options.replaceExisting = replace;
    r.ok = unlha::ExtractAll(
        *a, dest.string(), options,
        [&](const std::string& m, const std::string& why) { r.problems += m + ": " + why + "\n"; });
    return r;
}

fs::path Write(const fs::path& dir, const std::string& name,
               const std::vector<lzhtest::MemberSpec>& members) {
    fs::path p = dir / name;
    lzhtest::WriteFile(p.string(), lzhtest::Archive(members));
    return p;
}

std::string Read(const fs::path& p) {
    return lzhtest::ReadFile(p.string());
}

} // namespace

TEST(ExtractWrite, ExistingFileIsKeptUnlessReplacing) {
    fs::path dir = FreshDir("exists");
    fs::path a = Write(dir, "a.lzh", {lzhtest::Stored("f.txt", "new", 1)});
    fs::create_directories(dir / "d");
    lzhtest::WriteFile((dir / "d" / "f.txt").string(), "old");
    Outcome r = Extract(a, dir / "d");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.problems, "f.txt: exists, not replaced\n");
    EXPECT_EQ(Read(dir / "d" / "f.txt"), "old");
    std::string err;
    EXPECT_EQ(Shell(UnlhaCommand() + " x " + Quote(a.string()) + " " + Quote((dir / "d").string()) +
                        " 2>&1",
                    &err),
              1);
    EXPECT_NE(err.find("f.txt: exists, not replaced"), std::string::npos) << err;

    r = Extract(a, dir / "d", true);
    EXPECT_TRUE(r.ok) << r.problems;
    EXPECT_EQ(Read(dir / "d" / "f.txt"), "new");
    EXPECT_EQ(FilesIn(dir / "d"), std::vector<std::string>{"f.txt"}); // no temporary left
}

// Replacing puts a new file in place: a hard link to a file outside keeps its data.
TEST(ExtractWrite, HardLinkIsNeverWrittenThrough) {
    fs::path dir = FreshDir("hardlink");
    fs::create_directories(dir / "d");
    lzhtest::WriteFile((dir / "outside.txt").string(), "precious");
    fs::create_hard_link(dir / "outside.txt", dir / "d" / "f.txt");
    fs::path a = Write(dir, "a.lzh", {lzhtest::Stored("f.txt", "member", 1)});
    EXPECT_FALSE(Extract(a, dir / "d").ok);
    EXPECT_EQ(Read(dir / "outside.txt"), "precious");
    EXPECT_TRUE(Extract(a, dir / "d", true).ok);
    EXPECT_EQ(Read(dir / "d" / "f.txt"), "member");
    EXPECT_EQ(Read(dir / "outside.txt"), "precious");
}

// `x` in the archive's own folder, with a member of the archive's own name, and one whose
// name is a hard link to the archive.
TEST(ExtractWrite, TheArchiveBeingReadIsNeverReplaced) {
    fs::path dir = FreshDir("self");
    const std::string other = lzhtest::MixedData(3000, 4);
    fs::path a = Write(dir, "self.lzh",
                       {lzhtest::Stored("self.lzh", "not the archive", 1),
                        lzhtest::Stored("alias.lzh", "nor this", 1),
                        lzhtest::Stored("other.txt", other, 1)});
    fs::create_hard_link(a, dir / "alias.lzh");
    const std::string before = Read(a);
    std::string err;
    EXPECT_EQ(
        Shell("cd " + Quote(dir.string()) + " && " + UnlhaCommand() + " x self.lzh 2>&1", &err), 1);
    EXPECT_NE(err.find("self.lzh: the archive being read, not replaced"), std::string::npos) << err;
    EXPECT_NE(err.find("alias.lzh: the archive being read, not replaced"), std::string::npos)
        << err;
    EXPECT_EQ(Read(a), before);
    EXPECT_EQ(Read(dir / "other.txt"), other);
    Outcome r = Extract(a, dir, true);
    EXPECT_EQ(r.problems, "self.lzh: the archive being read, not replaced\n"
                          "alias.lzh: the archive being read, not replaced\n");
    EXPECT_EQ(Read(a), before);
}

TEST(ExtractWrite, ModeFollowsTheUmask) {
    fs::path dir = FreshDir("umask");
    auto open = lzhtest::Stored("open.sh", "#!/bin/sh\n", 2);
    open.unixMode = 0104777; // set-uid is never kept
    auto plain = lzhtest::Stored("plain.txt", "p", 2);
    fs::path a = Write(dir, "a.lzh", {open, plain});
    ASSERT_EQ(Shell("umask 027 && " + UnlhaCommand() + " x " + Quote(a.string()) + " " +
                    Quote((dir / "d").string())),
              0);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "d" / "open.sh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    ASSERT_EQ(::stat((dir / "d" / "plain.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ExtractWrite, NonRegularTargetIsNotReplaced) {
    fs::path dir = FreshDir("fifo");
    fs::create_directories(dir / "d" / "folder.txt");
    ASSERT_EQ(::mkfifo((dir / "d" / "pipe.txt").c_str(), 0644), 0);
    fs::path a = Write(
        dir, "a.lzh", {lzhtest::Stored("pipe.txt", "p", 1), lzhtest::Stored("folder.txt", "f", 1)});
    for (bool replace : {false, true}) {
        Outcome r = Extract(a, dir / "d", replace);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.problems, "pipe.txt: not a regular file\nfolder.txt: not a regular file\n");
        EXPECT_TRUE(fs::is_fifo(dir / "d" / "pipe.txt"));
        EXPECT_TRUE(fs::is_directory(dir / "d" / "folder.txt"));
    }
}

TEST(ExtractWrite, ReadOnlyMountIsNamed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a read-only mount needs root";
    fs::path mnt = FreshDir("ro");
    ASSERT_EQ(::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=1m"), 0);
    fs::create_directories(mnt / "there");
    ASSERT_EQ(::mount("tmpfs", mnt.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    fs::path a = Write(FreshDir("ro-arc"), "a.lzh", {lzhtest::Stored("f.txt", "f", 1)});
    for (const char* dest : {"there", "missing"}) {
        std::string err;
        EXPECT_EQ(Shell(UnlhaCommand() + " x " + Quote(a.string()) + " " +
                            Quote((mnt / dest).string()) + " 2>&1",
                        &err),
                  1);
        EXPECT_NE(err.find("cannot write here: read-only"), std::string::npos) << err;
    }
    ::umount2(mnt.c_str(), MNT_DETACH);
}

TEST(ExtractWrite, FullDiskLeavesNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    fs::path mnt = FreshDir("full");
    ASSERT_EQ(::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k"), 0);
    fs::path a = Write(FreshDir("full-arc"), "a.lzh",
                       {lzhtest::Stored("big.bin", lzhtest::MixedData(400000, 7), 1)});
    Outcome r = Extract(a, mnt);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.problems.find("big.bin: "), std::string::npos) << r.problems;
    EXPECT_TRUE(fs::is_empty(mnt));
    ::umount2(mnt.c_str(), MNT_DETACH);
}

// A full disk stops the run; what was not extracted is told.
TEST(ExtractWrite, FullDiskTellsWhatIsLeft) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    fs::path mnt = FreshDir("full-left");
    ASSERT_EQ(::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k"), 0);
    fs::path a =
        Write(FreshDir("full-left-arc"), "a.lzh",
              {lzhtest::Stored("first.bin", "1", 1),
               lzhtest::Stored("second.bin", lzhtest::MixedData(400000, 7), 1),
               lzhtest::Stored("third.bin", "3", 1), lzhtest::Stored("fourth.bin", "4", 1)});
    Outcome r = Extract(a, mnt);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.problems, "second.bin: No space left on device\n"
                          "(archive): extraction stopped, 2 more members not extracted\n");
    EXPECT_EQ(FilesIn(mnt), std::vector<std::string>{"first.bin"});
    const struct {
        std::string patterns;
        std::string told;
    } cases[] = {
        {"", "extraction stopped, 2 more members not extracted"},
        {" second.bin fourth.bin", "extraction stopped, 1 more member not extracted"},
    };
    for (const auto& c : cases) {
        fs::remove(mnt / "first.bin");
        std::string err;
        EXPECT_EQ(Shell(UnlhaCommand() + " x " + Quote(a.string()) + " " + Quote(mnt.string()) +
                            c.patterns + " 2>&1",
                        &err),
                  1);
        EXPECT_NE(err.find(c.told), std::string::npos) << err;
        EXPECT_EQ(err.find("no member matches"), std::string::npos) << err;
    }
    ::umount2(mnt.c_str(), MNT_DETACH);
}

namespace {

struct LinkCase {
    int level;
    std::string nameField, folder;
    std::string link;   // where the link is made, below DESTDIR ("" when refused)
    std::string target; // what it holds
};

} // namespace

// Symbolic links as Unix tools store them ("link|target"): made when the target stays inside.
TEST(ExtractWrite, SymlinkInsideIsMadeOutsideIsRefused) {
    const LinkCase cases[] = {
        {0, "ln|f.txt", "", "ln", "f.txt"},
        {1, "sub/ln|../f.txt", "", "sub/ln", "../f.txt"},
        {1, "ln|f.txt", "sub\xFF", "sub/ln", "f.txt"},
        {2, "ln|../f.txt", "sub\xFF", "sub/ln", "../f.txt"},
        {2, "x", "sub\xFFln|..\xFF", "sub/ln", "../x"}, // the target's folders in 0x02
        {2, "ln|sub/./deeper/../f.txt", "", "ln", "sub/f.txt"},
        {2, "ln|.", "sub\xFF", "sub/ln", "."},
        {0, "ln|../f.txt", "", "", ""},
        {1, "ln|../../etc/passwd", "sub\xFF", "", ""},
        {2, "ln|/etc/passwd", "", "", ""},
        {2, "ln|sub/../../x", "", "", ""},
        {2, "ln|", "", "", ""},
        {2, "no-target", "", "", ""},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.folder << c.nameField);
        fs::path dir = FreshDir("symlink");
        fs::path a = dir / "a.lzh";
        lzhtest::WriteFile(a.string(), lzhtest::SymlinkMember(c.level, c.nameField, c.folder) +
                                           lzhtest::Member(lzhtest::Stored("f.txt", "f", 1)) +
                                           std::string(1, '\0'));
        std::string err;
        int rc = Shell(UnlhaCommand() + " x " + Quote(a.string()) + " " +
                           Quote((dir / "d").string()) + " 2>&1",
                       &err);
        if (c.link.empty()) {
            EXPECT_EQ(rc, 1);
            EXPECT_NE(err.find("symbolic link"), std::string::npos) << err;
            for (auto& e : fs::recursive_directory_iterator(dir / "d"))
                EXPECT_FALSE(fs::is_symlink(e.symlink_status())) << e.path();
        } else {
            EXPECT_EQ(rc, 0) << err;
            ASSERT_TRUE(fs::is_symlink(dir / "d" / c.link)) << err;
            EXPECT_EQ(fs::read_symlink(dir / "d" / c.link).string(), c.target);
        }
        EXPECT_EQ(Read(dir / "d" / "f.txt"), "f");
    }
}

// A link made by one member is never followed by a later one.
TEST(ExtractWrite, LaterMembersNeverWriteThroughALink) {
    fs::path dir = FreshDir("through");
    fs::create_directories(dir / "d" / "real");
    lzhtest::WriteFile((dir / "d" / "real" / "keep.txt").string(), "keep");
    const std::string archive =
        lzhtest::SymlinkMember(2, "ln|real") + lzhtest::SymlinkMember(2, "file|real/keep.txt") +
        lzhtest::Member(lzhtest::Stored("ln\\keep.txt", "evil", 1)) +
        lzhtest::Member(lzhtest::Stored("file", "evil", 1)) + std::string(1, '\0');
    fs::path a = dir / "a.lzh";
    lzhtest::WriteFile(a.string(), archive);
    for (bool replace : {false, true}) {
        Outcome r = Extract(a, dir / "d", replace);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.problems.find("ln/keep.txt: "), std::string::npos) << r.problems;
        EXPECT_EQ(Read(dir / "d" / "real" / "keep.txt"), "keep");
    }
    // Replacing swaps the link named "file" for the member: the link's target is untouched.
    EXPECT_FALSE(fs::is_symlink(dir / "d" / "file"));
    EXPECT_EQ(Read(dir / "d" / "file"), "evil");
}
