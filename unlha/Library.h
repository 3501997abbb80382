#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace unlha {

inline constexpr std::int16_t kVersion = 100; // 1.00

// The work behind Unlha(): runs one command line and fills `report` (one line).
std::int16_t RunCommand(std::string_view commandLine, std::string& report);

// What Unlha() checks before it takes the lock: that each archive the command line names is
// a regular file (or missing, which the command itself reports). kOk, or an error code with
// its report.
std::int16_t CheckInputKinds(std::string_view commandLine, std::string& report);

// The work behind UnLhaCheckArchive(): headers only for mode 1 or less, every CRC from 2 up.
bool CheckArchive(std::string_view path, int mode);

// Copies `text` into a caller's buffer: NUL-terminated, never past `length`, cut at a
// character boundary, line breaks made blanks.
void CopyReport(const std::string& text, char* output, int length);

} // namespace unlha
