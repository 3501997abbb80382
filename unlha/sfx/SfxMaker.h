#pragma once

#include "unlha/sfx/SfxJob.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace unlha {

// What a batch of conversions lends each one.
struct SfxHooks {
    // Sets `found` to the entry of `folder` that an output `name` stands for, exactly as a
    // read of the whole folder would tell, or to nothing. False when it cannot tell: the
    // folder is read then.
    std::function<bool(const std::string& folder, const std::string& name,
                       std::optional<std::string>& found)>
        find;
    // Told just before the complete output is put in place: its path, its file (device and
    // inode), and the code and report the conversion returns when that succeeds.
    std::function<void(const std::string& path, const struct stat& file, std::int16_t code,
                       const std::string& report)>
        placing;
};

// The `s` command: `s [switches] archive outdir` makes outdir + the archive's name without
// its last extension + ".EXE": the kind's stub followed by the archive's members. Every
// member is checked completely as it is written; the output is written unnamed (or under a
// temporary name) in the output folder and put in place when complete. A member that cannot
// go in, or a broken header, is the failure reported even when another failure comes first.
// Returns a result code (ResultCode.h) and a one-line report. A non-empty `outputName` is
// used instead of NAME.EXE.
// Output names are DOS names: an entry of the folder whose name differs only in letter case
// stands for the output, and is replaced by it (-jyo) or refused as existing.
std::int16_t MakeSelfExtractor(const SfxJob& job, std::string& report,
                               const std::string& outputName = {}, const SfxHooks& hooks = {});

// The entry of `dir` that an output `name` stands for, by a read of the whole folder: the one
// of that very name, else the first one met whose name differs in letter case only.
std::optional<std::string> FindIgnoringCase(const std::string& dir, const std::string& name);

// The name of the output of `s` for an archive argument: `outputName`, else the archive's
// name without its last extension + ".EXE".
std::string OutputNameFor(const std::string& archive, const std::string& outputName = {});

} // namespace unlha
