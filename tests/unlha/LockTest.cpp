#include "LibFixture.h"
#include "LzhBuilder.h"

#include "unlha/library/RunLock.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace unlhatest;

namespace {

const int16_t kBusy = static_cast<int16_t>(0x801E);

// Sets an environment variable (or unsets it, for nullptr) for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }

private:
    const char* name_;
    std::string old_;
};

// A child process that holds an exclusive flock on `path` until it is destroyed. The file is
// opened here, so that it need not be reachable for the child.
struct Holder {
    pid_t pid = -1;
    int release = -1;
    explicit Holder(const std::string& path) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        int ready[2], hold[2];
        if (fd < 0 || ::pipe(ready) != 0 || ::pipe(hold) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            ::flock(fd, LOCK_EX);
            char c = 'L';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(hold[0], &c, 1);
            ::_exit(0);
        }
        ::close(fd);
        ::close(ready[1]);
        ::close(hold[0]);
        char c;
        (void)!::read(ready[0], &c, 1);
        ::close(ready[0]);
        release = hold[1];
    }
    ~Holder() {
        ::close(release);
        ::waitpid(pid, nullptr, 0);
    }
};

fs::path SmallArchive() {
    fs::path p = FreshDir("lock") / "A.LZH";
    lzhtest::WriteFile(p.string(), lzhtest::Archive({lzhtest::Stored("a.txt", "a", 1)}));
    return p;
}

} // namespace

// Asking never takes the lock: many askers at once all see an idle library.
TEST(Lock, AskingWhetherBusyNeverMakesItBusy) {
    const Library& lib = Library::Get();
    pid_t pids[3];
    for (pid_t& pid : pids) {
        pid = ::fork();
        if (pid == 0) {
            int busy = 0;
            for (int i = 0; i < 20000; ++i)
                busy += lib.UnLhaGetRunning() != 0;
            ::_exit(busy ? 1 : 0);
        }
    }
    for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "saw busy while idle";
    }
}

// Without XDG_RUNTIME_DIR the lock lives in a folder of the user's own in the temp folder,
// so a lock file that another user made and holds in the shared temp folder stops nobody.
TEST(Lock, FolderOfTheUsersOwnInTheTempFolder) {
    ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
    const fs::path tmp = fs::temp_directory_path();
    auto path = unlha::RunLockPath();
    ASSERT_TRUE(path);
    const fs::path folder = tmp / ("vellumbox-" + std::to_string(::geteuid()));
    EXPECT_EQ(fs::path(*path), folder / "vellumbox-unlha.lock");
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    if (::geteuid() != 0)
        GTEST_SKIP() << "files of another user need root";
    const std::string line = "t " + SmallArchive().string();
    {
        // Another user's lock file, held, where a shared temp folder would have put it.
        const std::string planted = (tmp / "vellumbox-unlha.lock").string();
        lzhtest::WriteFile(planted, "");
        ASSERT_EQ(::chown(planted.c_str(), 4242, 4242), 0);
        Holder other(planted);
        std::string report;
        EXPECT_EQ(Library::Get().Run(line, &report), 0) << report;
        EXPECT_EQ(Library::Get().UnLhaGetRunning(), 0);
    }
    // A folder of that name that is not the user's own is not used: busy, at once.
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
    ::chmod(folder.c_str(), 0777);
    EXPECT_FALSE(unlha::RunLockPath());
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Library::Get().Run(line), kBusy);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    fs::remove_all(folder);
}

// A run that cannot have the lock in time gives up as busy instead of waiting for ever.
TEST(Lock, HeldTooLongIsBusy) {
    auto path = unlha::RunLockPath();
    ASSERT_TRUE(path);
    const std::string line = "t " + SmallArchive().string();
    {
        Holder other(*path);
        EXPECT_NE(Library::Get().UnLhaGetRunning(), 0);
        EXPECT_FALSE(unlha::RunLock(std::chrono::milliseconds(50)).Held());
        std::string report;
        EXPECT_EQ(Library::Get().Run(line, &report), kBusy);
        EXPECT_NE(report.find("busy"), std::string::npos) << report;
    }
    EXPECT_EQ(Library::Get().UnLhaGetRunning(), 0);
    EXPECT_TRUE(unlha::RunLock(std::chrono::milliseconds(50)).Held());
    EXPECT_EQ(Library::Get().Run(line), 0);
}
