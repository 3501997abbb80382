#pragma once

#include "unlha/archive/ArchiveFile.h"

#include <memory>
#include <string>

namespace unlha::cli {

// "-" names standard input.
inline bool IsStandardInput(const std::string& path) {
    return path == "-";
}
// The archive as messages name it: "(standard input)" for "-", else its path made safe to show.
std::string ArchiveName(const std::string& path);

// Opens an archive (a file, or "-": standard input, read front to back) and finds its
// first header, or says on stderr why not (null then).
std::unique_ptr<ArchiveFile> OpenOrSay(const std::string& path);

// Says that reading `path` failed with `status`, after or at `member` (may be empty).
void SayArchiveError(const std::string& path, core::Status status, const std::string& member);

} // namespace unlha::cli
