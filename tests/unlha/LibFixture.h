#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The real UNLHA.DLL of this build tree, loaded with dlopen, and the jlha archives that the
// tests share (made once per test program).
namespace unlhatest {

namespace fs = std::filesystem;

struct Library {
    int16_t (*Unlha)(const char*, char*, int16_t);
    int16_t (*UnLhaGetRunning)();
    int16_t (*UnLhaCheckArchive)(const char*, int16_t);
    int16_t (*UnlhaGetVersion)();
    int16_t (*UnLhaSetBackGroundMode)(int16_t);

    static const Library& Get();
    // Unlha with a 256-byte buffer; the report goes to `report`.
    int16_t Run(const std::string& commandLine, std::string* report = nullptr) const;
};

fs::path BuildDir();
std::string UnlhaCommand(); // path of build/bin/unlha

struct JlhaArchive {
    int level;
    char method; // '0', '5', '6', '7'
    fs::path path;
};

struct Fixtures {
    fs::path source;                // the tree that was archived
    std::vector<std::string> files; // relative paths of the regular files
    std::vector<JlhaArchive> archives;
    static const Fixtures& Get();
    const JlhaArchive& Find(int level, char method) const;
};

// A fresh empty folder under the process's temporary root.
fs::path FreshDir(const std::string& name);

int Shell(const std::string& command, std::string* output = nullptr);
std::string Quote(const std::string& s);

} // namespace unlhatest
