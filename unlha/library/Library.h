#pragma once

#include "unlha/library/CommandLine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unlha {

inline constexpr std::int16_t kVersion = 100; // 1.00

// A command line of Unlha(), read once for every step of the call: its words, and the native
// path of each argument (nothing where it names none).
struct LibraryCommand {
    CommandLine line;
    std::vector<std::optional<std::string>> paths;
};
LibraryCommand ReadCommand(std::string_view commandLine);

// What Unlha() checks before it takes the lock: that each archive the command line names is
// a regular file (or missing, which the command itself reports). kOk, or an error code with
// its report.
std::int16_t CheckInputKinds(const LibraryCommand& command, std::string& report);

// The work behind Unlha(): runs the command and fills `report` (one line).
std::int16_t RunCommand(const LibraryCommand& command, std::string& report);

// The work behind UnLhaCheckArchive(): headers only for mode 1 or less, every CRC from 2 up.
bool CheckArchive(std::string_view path, int mode);

// Copies `text` into a caller's buffer: NUL-terminated, never past `length`, cut at a
// character boundary, line breaks made blanks.
void CopyReport(const std::string& text, char* output, int length);

} // namespace unlha
