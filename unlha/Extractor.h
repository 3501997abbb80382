#pragma once

#include <functional>
#include <string>

namespace unlha {

class ArchiveFile;

// Extracts every member below `destination` (created if missing), keeping folders, sizes,
// times and permission bits (never set-id bits). Names are made safe first; an existing
// symlink on the way is never followed, and symlink members are not made. `problem` is
// told about each member that failed. True when every member was extracted.
bool ExtractAll(
    ArchiveFile& archive, const std::string& destination,
    const std::function<void(const std::string& member, const std::string& why)>& problem);

} // namespace unlha
