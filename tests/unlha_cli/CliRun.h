#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace clitest {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string out; // standard output
    std::string err; // standard error (a file, never a terminal)
};

// Runs build/bin/unlha with `arguments` (already shell words) and splits its output.
Ran Unlha(const std::string& arguments);
// The same with `input` piped into its standard input (through cat: a pipe, never a file).
Ran Piped(const fs::path& input, const std::string& arguments);
// The same run in `dir`.
Ran UnlhaIn(const fs::path& dir, const std::string& arguments);
std::string Q(const fs::path& p);

// A fresh empty folder of this test process.
fs::path FreshDir(const std::string& name);

// A small archive of stored members: name -> data; names are raw bytes (0xFF separates
// folders; CP932 allowed). Level 2 unless given.
fs::path WriteArchive(const fs::path& path,
                      const std::vector<std::pair<std::string, std::string>>& members,
                      int level = 2);

std::string ReadText(const fs::path& p);
// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& dir);
// Whether the library of this build has the DOS stub that `s` needs.
bool HaveDosStub();

} // namespace clitest
