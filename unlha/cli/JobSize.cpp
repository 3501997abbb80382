/*
 * Adds up the original sizes in the member headers, archive by archive.
 */
#include "unlha/cli/JobSize.h"

#include "unlha/archive/ArchiveFile.h"
#include "unlha/cli/OpenArchive.h"

namespace unlha::cli {

std::uint64_t JobBytes(const std::vector<std::string>& archives) {
    std::uint64_t total = 0;
    for (const auto& path : archives) {
        if (IsStandardInput(path))
            continue;
        auto a = ArchiveFile::Open(path);
        if (!a || a->Locate() != core::Status::Ok)
            continue;
        // The walk's result is not looked at: if it stops at a broken header, the members before
        // that still count.
        a->ForEach([&](const core::Header& h) {
            total += h.originalSize;
            return core::Status::Ok;
        });
    }
    return total;
}

} // namespace unlha::cli
