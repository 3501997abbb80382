#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "unlha/stubs/StubImage.h"

namespace vbtest {

using Tree = std::map<std::string, std::string>; // relative path (UTF-8, '/') -> content

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// Files worth extracting: text, incompressible and repetitive data, an empty file, folders,
// and a Japanese name when `japanese` is set.
Tree SampleTree(bool japanese);
void WriteTree(const std::filesystem::path& root, const Tree& tree);
// Every regular file below `root`, except those named in `ignore` (top level only).
Tree ReadTree(const std::filesystem::path& root, const std::vector<std::string>& ignore = {});

// Archives the top-level entries of `root` with jlha: level 0 to 2, method 5 to 7, Japanese
// names stored as CP932.
std::string JlhaArchive(const std::filesystem::path& root, int level, int method);

// A level 0 archive of stored (-lh0-) members with names given as raw bytes.
std::string StoredArchive(const std::vector<std::pair<std::string, std::string>>& members);

std::string ImageBytes(unlha::stubs::StubImage image);

} // namespace vbtest
