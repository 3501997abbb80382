#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace unlha {

// A path from the command line as a native path: a DOS path ("C:\ARC\A.LZH", or one holding
// '\') goes through the drive world, anything else is taken as a native path.
std::optional<std::string> NativePath(std::string_view argument);

// The last component of a DOS or native path.
std::string LastComponent(std::string_view path);

} // namespace unlha
