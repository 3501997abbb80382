#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace unlha {

// A path from the command line as a native path. Native: one that starts with '/', one that
// names an existing file or folder as it is, and one that is no DOS path. A DOS path
// ("C:\ARC\A.LZH", or one holding a '\' separator) goes through the drive world. The command
// line is UTF-8: in valid UTF-8 every '\' is a separator; bytes that are not valid UTF-8 are
// CP932, whose second bytes are no separators.
std::optional<std::string> NativePath(std::string_view argument);

// The last component of a DOS or native path, judged as NativePath judges it.
std::string LastComponent(std::string_view path);

} // namespace unlha
