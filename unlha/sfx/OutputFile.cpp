#include "unlha/sfx/OutputFile.h"

#include "unlha/archive/MarkedTemp.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace unlha {
namespace {

// Enough to make the writes few; large writes bypass it, so it never grows past this.
constexpr std::size_t kBufferSize = 64 << 10;

// A marked temporary name in `folder` that no file has yet; "" after many tries.
std::string FreshTempName(const std::string& folder) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = folder + MarkedTempName();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT)
            return path;
    }
    return "";
}

} // namespace

OutputFile::OutputFile(std::string folder, std::string name, Naming naming)
    : folder_(std::move(folder)), name_(std::move(name)), naming_(naming) {
    if (!folder_.empty() && folder_.back() != '/')
        folder_ += '/';
}

OutputFile::~OutputFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.empty() && !committed_)
        ::unlink(temp_.c_str());
}

bool OutputFile::Create() {
    const std::string dir = folder_.empty() ? "." : folder_;
    const int dirFd = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        error_ = errno;
        return false;
    }
    SweepMarkedTemps(dirFd);
    if (naming_ == Naming::Unnamed)
        fd_ = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
    if (unnamed_)
        ::flock(fd_, LOCK_EX | LOCK_NB); // held when it gets a temporary name on the way
    const bool made = unnamed_ || OpenNamed(dirFd);
    ::close(dirFd);
    if (!made)
        return false;
    buffer_.reserve(kBufferSize);
    return true;
}

bool OutputFile::OpenNamed(int dir) {
    std::string name;
    // 0666 and the umask, as for any new file.
    fd_ = CreateMarkedTemp(dir, 0666, name);
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    temp_ = folder_ + name;
    return true;
}

void OutputFile::Write(const void* data, std::size_t size) {
    if (error_)
        return;
    size_ += size;
    if (buffer_.size() + size > kBufferSize && !Flush())
        return;
    if (size >= kBufferSize)
        WriteOut(static_cast<const char*>(data), size);
    else
        buffer_.append(static_cast<const char*>(data), size);
}

void OutputFile::WriteOut(const char* data, std::size_t size) {
    while (size && !error_) {
        ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC;
        } else {
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }
}

bool OutputFile::Flush() {
    WriteOut(buffer_.data(), buffer_.size());
    buffer_.clear();
    return !error_;
}

bool OutputFile::CutBack(std::uint64_t size) {
    if (error_ || fd_ < 0 || !Flush())
        return false;
    if (size > size_) {
        error_ = EINVAL;
        return false;
    }
    const auto at = static_cast<off_t>(size);
    if (::ftruncate(fd_, at) != 0 || ::lseek(fd_, at, SEEK_SET) != at) {
        error_ = errno;
        return false;
    }
    size_ = size;
    return true;
}

// Gives the unnamed file the name `target`; fails with EEXIST when a file has it.
bool OutputFile::LinkUnnamed(const std::string& target) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd_);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno == ENOENT && ::linkat(fd_, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0)
        return true; // no /proc: the capability to link by descriptor may still be there
    error_ = errno;
    return false;
}

bool OutputFile::PlaceNamed(const std::string& target, bool replace) {
    if (replace) {
        if (::rename(temp_.c_str(), target.c_str()) == 0)
            return true;
        error_ = errno;
        return false;
    }
    if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        error_ = errno;
        return false;
    }
    // No RENAME_NOREPLACE here: a hard link fails as well when the name is taken.
    if (::link(temp_.c_str(), target.c_str()) != 0) {
        error_ = errno;
        return false;
    }
    ::unlink(temp_.c_str());
    temp_.clear();
    return true;
}

bool OutputFile::Commit(bool replace, const std::string& replaced) {
    if (error_ || fd_ < 0 || !Flush())
        return false;
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        error_ = errno;
        return false;
    }
    const std::string final = folder_ + name_;
    bool placed;
    if (!unnamed_) {
        placed = PlaceNamed(final, replace);
    } else if (!replace) {
        placed = LinkUnnamed(final);
    } else {
        // Linked under a fresh name first, then renamed over the old file in one step.
        std::string temp = FreshTempName(folder_);
        placed = !temp.empty() && LinkUnnamed(temp);
        if (placed) {
            temp_ = temp;
            placed = PlaceNamed(final, true);
        } else if (temp.empty()) {
            error_ = EEXIST;
        }
    }
    ::close(fd_); // synced above: nothing is left to fail
    fd_ = -1;
    if (!placed)
        return false;
    committed_ = true;
    if (!replaced.empty() && replaced != name_)
        ::unlink((folder_ + replaced).c_str());
    return true;
}

} // namespace unlha
