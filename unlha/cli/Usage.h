#pragma once

#include <cstdio>

namespace unlha::cli {

// The usage: every verb with its options, one line each.
void PrintUsage(std::FILE* to);
// The command's name and version, and the library's.
void PrintVersion();

} // namespace unlha::cli
