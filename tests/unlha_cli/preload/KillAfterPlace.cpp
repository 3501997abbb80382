// Preloaded into unlha by a test: the process dies by SIGKILL the moment it has given a file a
// name that is not hidden, by a link or a rename: just after an output is put in place.
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace {

template <typename Fn> Fn Real(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

int DieIfPlaced(int result, const char* target) {
    const char* slash = std::strrchr(target, '/');
    if (result == 0 && (slash ? slash[1] : target[0]) != '.')
        ::raise(SIGKILL);
    return result;
}

} // namespace

extern "C" {

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    static auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    return DieIfPlaced(real(fromDir, from, toDir, to, flags), to);
}

int link(const char* from, const char* to) {
    static auto real = Real<int (*)(const char*, const char*)>("link");
    return DieIfPlaced(real(from, to), to);
}

int rename(const char* from, const char* to) {
    static auto real = Real<int (*)(const char*, const char*)>("rename");
    return DieIfPlaced(real(from, to), to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static auto real = Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return DieIfPlaced(real(fromDir, from, toDir, to, flags), to);
}

} // extern "C"
