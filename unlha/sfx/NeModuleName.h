#pragma once

#include <string>

namespace unlha {

// The module name of a 16-bit Windows self-extractor written as `outName` (UTF-8): the name
// without its extension, upper-cased, each character other than A-Z, 0-9 and '_' written as
// '_', cut to 8 characters. Windows 3.x takes a program whose module name is already running
// for another instance of it, so each self-extractor carries its own.
std::string NeModuleName(const std::string& outName);

// Writes `name` (1 to 8 characters) as the module name of the NE program `image`, in the
// resident-name table the stub keeps room for. False, with `image` unchanged, when it has no
// such table.
bool SetNeModuleName(std::string& image, const std::string& name);

} // namespace unlha
