// Preloaded into unlha by a test: a file system without unnamed files (an O_TMPFILE open
// fails with EOPNOTSUPP). With VB_DIE_IN_TEMP set, the process also dies by SIGKILL as it
// first writes into a hidden ".unlha-" temporary file.
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

template <typename Fn> Fn Real(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

bool Unnamed(int flags) {
    return (flags & O_TMPFILE) == O_TMPFILE;
}

// An unnamed file, refused as such a file system does.
bool Refused(int flags) {
    if (!Unnamed(flags))
        return false;
    errno = EOPNOTSUPP;
    return true;
}

mode_t ModeOf(int flags, va_list args) {
    return (flags & O_CREAT) || Unnamed(flags) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    static auto real = Real<int (*)(const char*, int, ...)>("open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Refused(flags) ? -1 : real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static auto real = Real<int (*)(const char*, int, ...)>("open64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Refused(flags) ? -1 : real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    static auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Refused(flags) ? -1 : real(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
    static auto real = Real<int (*)(int, const char*, int, ...)>("openat64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Refused(flags) ? -1 : real(dir, path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
    static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    static const bool die = std::getenv("VB_DIE_IN_TEMP") != nullptr;
    if (die) {
        char link[64], target[4096];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t n = ::readlink(link, target, sizeof target - 1);
        if (n > 0) {
            target[n] = '\0';
            if (std::strstr(target, "/.unlha-"))
                ::raise(SIGKILL);
        }
    }
    return real(fd, data, size);
}
}
