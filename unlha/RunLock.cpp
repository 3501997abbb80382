#include "unlha/RunLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace unlha {

std::string RunLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string dir;
    if (runtime && *runtime && std::filesystem::is_directory(runtime)) {
        dir = runtime;
    } else {
        std::error_code ec;
        dir = std::filesystem::temp_directory_path(ec).string();
        if (dir.empty())
            dir = "/tmp";
    }
    return dir + "/vellumbox-unlha.lock";
}

namespace {
int OpenLockFile() {
    return ::open(RunLockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}
} // namespace

RunLock::RunLock() {
    fd_ = OpenLockFile();
    if (fd_ >= 0) {
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
}

RunLock::~RunLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool RunLock::Busy() {
    int fd = OpenLockFile();
    if (fd < 0)
        return false;
    bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}

} // namespace unlha
