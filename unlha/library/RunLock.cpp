/*
 * Keeps runs of the library apart with an flock on a file in a per-user folder. Both the
 * constructor and Busy() open the file afresh through OpenLockFile. An flock belongs to the open
 * file description, so two holders exclude each other even within one process.
 */
#include "unlha/library/RunLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace unlha {
namespace {

std::optional<std::string> LockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && std::filesystem::is_directory(runtime))
        return std::string(runtime);
    std::error_code ec;
    std::string tmp = std::filesystem::temp_directory_path(ec).string();
    if (tmp.empty())
        tmp = "/tmp";
    const uid_t me = ::geteuid();
    std::string dir = tmp + "/vellumbox-" + std::to_string(me);
    // An existing folder is accepted here, so the lstat below must confirm what it is. Because
    // lstat does not follow links, a symbolic link fails the directory test.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != me)
        return std::nullopt;
    if ((st.st_mode & 077) && ::chmod(dir.c_str(), 0700) != 0)
        return std::nullopt;
    return dir;
}

int OpenLockFile() {
    auto path = RunLockPath();
    if (!path)
        return -1;
    int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// On failure errno is left set for the caller: EWOULDBLOCK means that someone else holds the lock.
bool TryLock(int fd, int how) {
    for (;;) {
        if (::flock(fd, how | LOCK_NB) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

} // namespace

std::optional<std::string> RunLockPath() {
    auto dir = LockFolder();
    if (!dir)
        return std::nullopt;
    return *dir + "/vellumbox-unlha.lock";
}

RunLock::RunLock(std::chrono::milliseconds wait) {
    int fd = OpenLockFile();
    if (fd < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        // The first try comes before the deadline test, so a wait of zero still tries once. Pauses
        // double from 1 ms to 32 ms, then stay at 50 ms.
        if (TryLock(fd, LOCK_EX)) {
            fd_ = fd;
            return;
        }
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    ::close(fd);
}

RunLock::~RunLock() {
    // Closing the descriptor releases the lock; the file itself stays for the next run.
    if (fd_ >= 0)
        ::close(fd_);
}

bool RunLock::Busy() {
    int fd = OpenLockFile();
    if (fd < 0)
        return false;
    bool busy = !TryLock(fd, LOCK_SH) && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}

} // namespace unlha
