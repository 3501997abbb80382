#pragma once

#include <cstdint>
#include <string>

namespace unlha::cli {

// Errors on stderr, always: "unlha: NAME: reason (0x8007)" (the code when there is one).
void SayError(const std::string& name, const std::string& reason);
void SayCode(const std::string& name, std::int16_t code, const std::string& detail = "");
// What SayCode says after the name: "reason: detail (0x8007)".
std::string CodeText(std::int16_t code, const std::string& detail = "");

// A bad command line: the reason, a pointer to the usage, exit status 2.
int SayUsageError(const std::string& reason);

// "0x8007" for a result code.
std::string HexCode(std::int16_t code);

// The exit statuses of the command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

} // namespace unlha::cli
