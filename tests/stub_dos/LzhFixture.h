#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Small fixtures for the DOS self-extractor tests, made at test time.
namespace stubtest {

std::filesystem::path BuildDir();
std::filesystem::path StubPath(); // the built DOSSFX.EXE

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// Text that compresses well, and bytes that do not.
std::string Text(std::size_t size, unsigned seed);
std::string Noise(std::size_t size, unsigned seed);

// Runs a shell command; returns its standard output, and its exit status in *status.
std::string Shell(const std::string& command, int* status = nullptr);

// An archive made by jlha in `dir` from `items` (relative names), level 0 to 2, method 5 to 7.
std::string Jlha(const std::filesystem::path& dir, int level, int method,
                 const std::vector<std::string>& items);

// A level-0 member header and data written by hand, for names and methods jlha cannot make.
// `data` is the original content; `packed`, when given, what is stored under `method`.
std::string Level0Member(const std::string& name, const std::string& data,
                         const std::string& method = "-lh0-", const std::string* packed = nullptr);

// `data` as an -lz5- stream of literals only.
std::string Lz5Literals(const std::string& data);

// The stub followed by the archive, written to path.
void WriteSelfExtractor(const std::filesystem::path& path, const std::string& archive);

// Every regular file below `dir`, as relative paths with "/".
std::vector<std::string> FilesBelow(const std::filesystem::path& dir);

// A blank 160 KiB FAT12 floppy image.
void WriteBlankFloppy(const std::filesystem::path& path);

// A fresh empty folder below the test process's temporary root.
std::filesystem::path FreshDir(const std::string& name);

} // namespace stubtest
