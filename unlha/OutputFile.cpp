#include "unlha/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace unlha {

OutputFile::OutputFile(std::string folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {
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
    std::string tmpl = folder_ + "." + name_ + ".XXXXXX";
    fd_ = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    temp_ = tmpl;
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
    buffer_.reserve(1 << 20);
    return true;
}

void OutputFile::Write(const void* data, std::size_t size) {
    if (error_)
        return;
    buffer_.append(static_cast<const char*>(data), size);
    if (buffer_.size() >= (1u << 20))
        Flush();
}

bool OutputFile::Flush() {
    std::size_t done = 0;
    while (done < buffer_.size() && !error_) {
        ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error_ = n < 0 ? errno : ENOSPC;
        else
            done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
    return !error_;
}

bool OutputFile::Commit(const std::string& replaced) {
    if (error_ || fd_ < 0 || !Flush())
        return false;
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        error_ = errno;
        return false;
    }
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        error_ = errno;
        return false;
    }
    std::string final = folder_ + name_;
    if (::rename(temp_.c_str(), final.c_str()) != 0) {
        error_ = errno;
        return false;
    }
    committed_ = true;
    if (!replaced.empty() && replaced != name_)
        ::unlink((folder_ + replaced).c_str());
    return true;
}

} // namespace unlha
