// A stand-in archiver library for the tests. It reads its answers from fake-unlha.txt beside
// itself (key=value lines) and appends every call it receives to fake-unlha.log there.
//   result=N   what Unlha returns (default 0)
//   create=P   native path of a file Unlha creates before returning
//   running=N  what UnLhaGetRunning returns (default 0)
//   check=N    what UnLhaCheckArchive returns (default 1)
//   version=N  what UnlhaGetVersion returns (default 123)
// FAKE_EXPORTS selects the calls it exports (a bit per call; all by default).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <map>
#include <string>

#ifndef FAKE_EXPORTS
#define FAKE_EXPORTS 31
#endif

namespace {

std::string Folder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&Folder), &info) || !info.dli_fname)
        return ".";
    std::string self = info.dli_fname;
    auto slash = self.rfind('/');
    return slash == std::string::npos ? "." : self.substr(0, slash);
}

std::map<std::string, std::string> Script() {
    std::map<std::string, std::string> keys;
    std::ifstream in(Folder() + "/fake-unlha.txt");
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        if (eq != std::string::npos)
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

std::int16_t Number(const char* key, int fallback) {
    auto keys = Script();
    auto it = keys.find(key);
    return static_cast<std::int16_t>(
        it == keys.end() ? fallback : std::strtol(it->second.c_str(), nullptr, 0));
}

void Record(const std::string& call) {
    std::ofstream(Folder() + "/fake-unlha.log", std::ios::app) << call << '\n';
}

} // namespace

extern "C" {

#if FAKE_EXPORTS & 1
__attribute__((visibility("default"))) std::int16_t Unlha(const char* cmdLine, char* output,
                                                          std::int16_t outputLength) {
    Record(std::string("Unlha|") + cmdLine + "|" + std::to_string(outputLength));
    auto keys = Script();
    if (keys.count("create"))
        std::ofstream(keys["create"], std::ios::binary) << "MZ";
    if (output && outputLength > 0)
        std::snprintf(output, static_cast<std::size_t>(outputLength), "fake: %s", cmdLine);
    return Number("result", 0);
}
#endif

#if FAKE_EXPORTS & 2
__attribute__((visibility("default"))) std::int16_t UnLhaGetRunning(void) {
    Record("UnLhaGetRunning");
    return Number("running", 0);
}
#endif

#if FAKE_EXPORTS & 4
__attribute__((visibility("default"))) std::int16_t UnLhaCheckArchive(const char* path,
                                                                      std::int16_t mode) {
    Record(std::string("UnLhaCheckArchive|") + path + "|" + std::to_string(mode));
    return Number("check", 1);
}
#endif

#if FAKE_EXPORTS & 8
__attribute__((visibility("default"))) std::int16_t UnlhaGetVersion(void) {
    Record("UnlhaGetVersion");
    return Number("version", 123);
}
#endif

#if FAKE_EXPORTS & 16
__attribute__((visibility("default"))) std::int16_t UnLhaSetBackGroundMode(std::int16_t flag) {
    Record("UnLhaSetBackGroundMode|" + std::to_string(flag));
    return 0;
}
#endif
}
