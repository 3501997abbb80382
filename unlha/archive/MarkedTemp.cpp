#include "unlha/archive/MarkedTemp.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace unlha {
namespace {

constexpr std::string_view kPrefix = ".unlha-";
constexpr std::size_t kDigits = 12;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `fd` is still the file `name` in `dir`.
bool StillNamed(int dir, const std::string& name, int fd) {
    struct stat byName {
    }, byFd{};
    return ::fstatat(dir, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(fd, &byFd) == 0 && SameFile(byName, byFd);
}

// True the first time a process asks for the folder `dir`.
bool FirstTime(int dir) {
    static std::mutex lock;
    static std::set<std::pair<dev_t, ino_t>> seen;
    struct stat st {};
    if (::fstat(dir, &st) != 0)
        return false;
    const std::lock_guard<std::mutex> hold(lock);
    return seen.insert({st.st_dev, st.st_ino}).second;
}

// Removes `name` from `dir` when it is a marked file of this user that no one holds.
void RemoveIfDead(int dir, const std::string& name) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::openat(dir, name.c_str(), O_RDONLY | kFlags);
    if (fd < 0 && errno == EACCES)
        fd = ::openat(dir, name.c_str(), O_WRONLY | kFlags);
    if (fd < 0)
        return;
    struct stat st {};
    // Held under the lock while it is removed, so its run, if it is just starting, sees it go.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(dir, name, fd))
        ::unlinkat(dir, name.c_str(), 0);
    ::close(fd);
}

} // namespace

std::string MarkedTempName() {
    static std::mutex lock;
    static std::mt19937_64 rng{std::random_device{}()};
    unsigned long long r;
    {
        const std::lock_guard<std::mutex> hold(lock);
        r = rng() & 0xFFFFFFFFFFFFull;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%012llx", kPrefix.data(), r);
    return buf;
}

bool IsMarkedTempName(std::string_view name) {
    if (name.size() != kPrefix.size() + kDigits || name.substr(0, kPrefix.size()) != kPrefix)
        return false;
    for (char c : name.substr(kPrefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

int CreateMarkedTemp(int dir, mode_t mode, std::string& name) {
    for (int tries = 0; tries < 100; ++tries) {
        name = MarkedTempName();
        int fd =
            ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK)
            return fd; // no locks on this file system: unmarked, as any file
        // A sweep may have taken the file between its making and the lock: then another.
        if (locked && StillNamed(dir, name, fd))
            return fd;
        ::close(fd);
    }
    name.clear();
    errno = EEXIST;
    return -1;
}

void SweepMarkedTemps(int dir) {
    if (!FirstTime(dir))
        return;
    const int copy = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0)
        return;
    DIR* d = ::fdopendir(copy);
    if (!d) {
        ::close(copy);
        return;
    }
    while (dirent* e = ::readdir(d))
        if (IsMarkedTempName(e->d_name))
            RemoveIfDead(dir, e->d_name);
    ::closedir(d);
}

} // namespace unlha
