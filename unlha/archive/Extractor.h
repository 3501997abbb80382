#pragma once

#include "unlha/core/Header.h"

#include <cstdint>
#include <functional>
#include <string>

namespace unlha {

class ArchiveFile;

struct ExtractOptions {
    // Replace files that exist already (-f); otherwise they are reported and kept.
    bool replaceExisting = false;
    // Every file straight into the destination, without its folders (the `e` verb).
    bool flat = false;
    // Member patterns: a member is extracted when this is empty or returns true for it and
    // its path (MemberPatternPath).
    std::function<bool(const core::Header& header, const std::string& path)> select;
    // The member patterns alone, without what `select` does besides: which of the members a
    // stopped run did not reach were asked for. Unset: every one was.
    std::function<bool(const std::string& path)> wanted;
    // Told of each selected member in archive order, just before anything is said of it, with
    // the bytes of the archive's members before it.
    std::function<void(const core::Header& header, std::uint64_t before)> shown;
    // Large members are decoded on this many threads at once (ParallelMembers).
    unsigned jobs = 1;
};

// What a failed write into the destination is called (errno to text).
std::string WriteErrorText(int error);

// Extracts every member below `destination` (created if missing), keeping folders, sizes,
// times and permission bits (never set-id bits, and less the umask). Names are made safe
// first; an existing symlink on the way is never followed. Each file is written beside its
// target and put in place when complete; a file that exists is kept unless
// `replaceExisting`, and neither a non-regular file nor the archive being read is ever
// replaced. Symlink members are made when their target stays inside `destination`. A folder
// entry for `destination` itself is skipped. `problem` is told about each member that failed;
// a failed write (a full disk) stops the run, and `problem` is told how many were left then.
// True when every member was extracted.
bool ExtractAll(
    ArchiveFile& archive, const std::string& destination, const ExtractOptions& options,
    const std::function<void(const std::string& member, const std::string& why)>& problem);

} // namespace unlha
