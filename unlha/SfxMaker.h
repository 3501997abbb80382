#pragma once

#include "unlha/CommandLine.h"

#include <cstdint>
#include <string>

namespace unlha {

// The `s` command: `s [switches] archive outdir` makes outdir + the archive's name without
// its last extension + ".EXE": the kind's stub followed by the archive's members. Every
// member is checked completely first; the output is written under a temporary name in the
// output folder and renamed when complete. Returns a result code (ResultCode.h) and a
// one-line report. A non-empty `outputName` is used instead of NAME.EXE.
std::int16_t MakeSelfExtractor(const CommandLine& command, std::string& report,
                               const std::string& outputName = {});

// Maps a core status to a result code.
std::int16_t CodeForStatus(int status);
// Maps an errno of writing the output to a result code.
std::int16_t CodeForWriteErrno(int error);

} // namespace unlha
