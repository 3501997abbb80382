// The output folder index of bulk s: after any change, by any process, it answers as a read of
// the whole folder (FindIgnoringCase) does, or says that it cannot tell.
#include "CliRun.h"

#include "dosworld/DosPath.h"
#include "unlha/cli/FolderIndex.h"
#include "unlha/sfx/SfxMaker.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace clitest {
namespace {

using unlha::cli::FolderIndex;

// How many entries differ from `name` in letter case only.
int Twins(const fs::path& dir, const std::string& name) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string f = e.path().filename().string();
        n += f != name && vellum::platform::SameNameIgnoringCase(f, name);
    }
    return n;
}

void Touch(const fs::path& p) {
    std::ofstream(p) << "x";
}

// Every name of `names` in the index as by a read: the same answer, or none where a read
// would have to choose among several entries.
void ExpectAsRead(FolderIndex& index, const fs::path& dir, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::optional<std::string> found = "unset";
        bool told = index.Find(dir.string(), name, found);
        auto read = unlha::FindIgnoringCase(dir.string(), name);
        bool choice = !(read && *read == name) && Twins(dir, name) > 1;
        EXPECT_EQ(told, !choice) << name;
        if (told) {
            EXPECT_EQ(found, read) << name;
        }
    }
}

TEST(FolderIndex, AnswersAsAReadAfterEveryChange) {
    fs::path d = FreshDir("index");
    const std::string sjisLower = "\x83\x61.EXE", sjisUpper = "\x83\x41.EXE"; // second bytes a, A
    for (const char* n : {"foo.exe", "BAR.EXE", "Baz.exe", "baz.EXE", "keep.exe"})
        Touch(d / n);
    FolderIndex index(d.string());
    const std::vector<std::string> names = {"FOO.EXE",  "foo.exe", "BAR.EXE", "bar.exe", "BAZ.EXE",
                                            "baz.EXE",  "QUX.EXE", "X.EXE",   "Y.EXE",   "SUB.EXE",
                                            "LINK.EXE", sjisUpper, sjisLower, "KEEP.EXE"};
    ExpectAsRead(index, d, names);
    // Each change is made here, as another process would: the index only hears of it.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"create", [&] { Touch(d / "qux.exe"); }},
        {"remove", [&] { fs::remove(d / "foo.exe"); }},
        {"rename in place", [&] { fs::rename(d / "BAR.EXE", d / "bar.exe"); }},
        {"remove a twin", [&] { fs::remove(d / "Baz.exe"); }},
        {"link", [&] { fs::create_hard_link(d / "qux.exe", d / "x.exe"); }},
        {"folder", [&] { fs::create_directory(d / "sub.exe"); }},
        {"dangling link", [&] { fs::create_symlink("nowhere", d / "Link.exe"); }},
        {"Shift-JIS name", [&] { Touch(d / sjisLower); }},
        {"exchange",
         [&] {
             Touch(d / "Y.exe");
             ASSERT_EQ(::renameat2(AT_FDCWD, (d / "x.exe").c_str(), AT_FDCWD, (d / "Y.exe").c_str(),
                                   RENAME_EXCHANGE),
                       0);
         }},
        {"moved away", [&] { fs::rename(d / "keep.exe", d.parent_path() / "kept.exe"); }},
        {"created and removed", [&] {
             Touch(d / "foo.EXE");
             fs::remove(d / "foo.EXE");
         }}};
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        ExpectAsRead(index, d, names);
    }
}

TEST(FolderIndex, LostNoticesAreMadeGoodByARead) {
    int queue = 0;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queue;
    if (queue <= 0 || queue > 70000)
        GTEST_SKIP() << "notice queue of " << queue;
    fs::path d = FreshDir("overflow");
    Touch(d / "gone.exe");
    FolderIndex index(d.string());
    fs::remove(d / "gone.exe");
    for (int i = 0; i <= queue; ++i)
        Touch(d / ("F" + std::to_string(i)));
    Touch(d / "last.exe");
    ExpectAsRead(index, d, {"GONE.EXE", "LAST.EXE", "f0"});
}

// Processes forked from one index share its notices: each still answers as a read, after its
// own changes, a sibling's, an outsider's, and after more changes than the shared log holds.
TEST(FolderIndex, SharedNoticesAnswerInEveryProcess) {
    fs::path d = FreshDir("shared");
    Touch(d / "old.exe");
    FolderIndex index(d.string());
    index.ShareNotices();
    // Runs `step` in a child with the index as inherited; its exit status: the mismatches.
    auto inChild = [&](const std::function<void()>& step, const std::vector<std::string>& names) {
        pid_t pid = ::fork();
        if (pid == 0) {
            step();
            int wrong = 0;
            for (const auto& name : names) {
                std::optional<std::string> found = "unset";
                wrong += !index.Find(d.string(), name, found) ||
                         found != unlha::FindIgnoringCase(d.string(), name);
            }
            ::_exit(wrong);
        }
        int status = -1;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const std::vector<std::string> names = {"OLD.EXE", "A.EXE", "B.EXE", "C.EXE", "F4999"};
    EXPECT_EQ(inChild([&] { Touch(d / "a.exe"); }, names), 0);
    fs::remove(d / "old.exe");
    EXPECT_EQ(inChild([&] { Touch(d / "B.exe"); }, names), 0);
    EXPECT_EQ(inChild(
                  [&] {
                      for (int i = 0; i < 5000; ++i)
                          Touch(d / ("f" + std::to_string(i)));
                  },
                  {}),
              0);
    Touch(d / "c.EXE");
    EXPECT_EQ(inChild([] {}, names), 0);
}

TEST(FolderIndex, CannotTellForAnotherFolder) {
    fs::path d = FreshDir("elsewhere");
    fs::create_directories(d / "out");
    Touch(d / "out" / "foo.exe");
    FolderIndex index((d / "out").string());
    std::optional<std::string> found;
    EXPECT_FALSE(index.Find((d / "other").string(), "FOO.EXE", found));
    // The folder moved away and another one put at its path.
    fs::rename(d / "out", d / "moved");
    fs::create_directories(d / "out");
    EXPECT_FALSE(index.Find((d / "out").string(), "FOO.EXE", found));
    FolderIndex none((d / "missing").string());
    EXPECT_FALSE(none.Find((d / "missing").string(), "FOO.EXE", found));
}

} // namespace
} // namespace clitest
