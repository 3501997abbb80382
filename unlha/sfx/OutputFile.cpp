#include "unlha/sfx/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace unlha {
namespace {

// Enough to make the writes few; large writes bypass it, so it never grows past this.
constexpr std::size_t kBufferSize = 64 << 10;

// A hidden name beside `name` that no file has yet; "" after many tries.
std::string FreshTempName(const std::string& folder, const std::string& name) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char r[6];
        if (::getrandom(r, sizeof r, 0) != sizeof r)
            return "";
        std::string path = folder + "." + name + ".";
        for (unsigned char c : r)
            path += kLetters[c % (sizeof kLetters - 1)];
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
    if (naming_ == Naming::Unnamed)
        fd_ = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
    if (!unnamed_ && !OpenNamed())
        return false;
    buffer_.reserve(kBufferSize);
    return true;
}

bool OutputFile::OpenNamed() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = FreshTempName(folder_, name_);
        if (path.empty())
            break;
        // 0666 and the umask, as for any new file.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temp_ = path;
            return true;
        }
        if (errno != EEXIST) {
            error_ = errno;
            return false;
        }
    }
    error_ = EEXIST;
    return false;
}

void OutputFile::Write(const void* data, std::size_t size) {
    if (error_)
        return;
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
        std::string temp = FreshTempName(folder_, name_);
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
