#pragma once

#include <string>
#include <string_view>

namespace vellum::runlog {

// Replaces (or creates) a native file with the bytes: they go to a temporary file in the same
// folder, which is renamed over the target once it is complete. An existing file keeps its
// permissions; a symbolic link is followed. On failure nothing is left behind and the target
// is unchanged. When the folder cannot take the temporary file, a writable target is rewritten
// in place instead.
bool ReplaceFileContents(const std::string& nativePath, std::string_view bytes);

} // namespace vellum::runlog
