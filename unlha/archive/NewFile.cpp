#include "unlha/archive/NewFile.h"

#include "unlha/archive/MarkedTemp.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace unlha {
namespace {

// Tries `make` under fresh temporary names until one is free; the name, or "" (errno set).
template <typename F> std::string UnderTempName(F make) {
    for (int tries = 0; tries < 100; ++tries) {
        std::string name = MarkedTempName();
        if (make(name.c_str()))
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// Renames `from` to `to` in `dir`; without `replace`, only when `to` is free.
bool PlaceName(int dir, const char* from, const char* to, bool replace) {
    if (replace)
        return ::renameat(dir, from, dir, to) == 0;
    if (::renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // No RENAME_NOREPLACE here: a hard link cannot take a name that exists either.
    if (::linkat(dir, from, dir, to, 0) != 0)
        return false;
    ::unlinkat(dir, from, 0);
    return true;
}

} // namespace

NewFile::~NewFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.empty())
        ::unlinkat(dir_, temp_.c_str(), 0);
}

bool NewFile::Create(mode_t mode) {
    SweepMarkedTemps(dir_);
    // The file is linked into place through /proc, so both must be there.
    static const bool proc = ::faccessat(AT_FDCWD, "/proc/self/fd", X_OK, 0) == 0;
    if (proc) {
        fd_ = ::openat(dir_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        unnamed_ = fd_ >= 0;
        if (unnamed_) {
            ::flock(fd_, LOCK_EX | LOCK_NB); // held when it gets a temporary name on the way
            return true;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != ENOENT && errno != EINVAL)
            return false;
    }
    fd_ = CreateMarkedTemp(dir_, mode, temp_);
    return fd_ >= 0;
}

bool NewFile::Commit(bool replace) {
    if (unnamed_) {
        auto link = [&](const char* name) {
            // By descriptor where the process may (it saves the walk through /proc).
            static std::atomic<bool> byDescriptor{true};
            if (byDescriptor && ::linkat(fd_, "", dir_, name, AT_EMPTY_PATH) == 0)
                return true;
            if (byDescriptor && errno != ENOENT && errno != EPERM)
                return false;
            byDescriptor = false;
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            return ::linkat(AT_FDCWD, self.c_str(), dir_, name, AT_SYMLINK_FOLLOW) == 0;
        };
        if (!replace)
            return link(name_.c_str());
        temp_ = UnderTempName(link);
        if (temp_.empty())
            return false;
    }
    if (!PlaceName(dir_, temp_.c_str(), name_.c_str(), replace))
        return false;
    temp_.clear();
    return true;
}

bool PlaceSymlink(int dir, const std::string& name, const std::string& target, bool replace) {
    SweepMarkedTemps(dir);
    std::string temp =
        UnderTempName([&](const char* t) { return ::symlinkat(target.c_str(), dir, t) == 0; });
    if (temp.empty())
        return false;
    if (PlaceName(dir, temp.c_str(), name.c_str(), replace))
        return true;
    int e = errno;
    ::unlinkat(dir, temp.c_str(), 0);
    errno = e;
    return false;
}

} // namespace unlha
