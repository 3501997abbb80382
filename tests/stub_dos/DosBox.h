#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace stubtest {

// One program run inside DOSBox: the folder (relative to C:\) it starts in, the command line,
// and optional text given as its standard input.
struct DosRun {
    std::string folder;
    std::string command;
    std::string input;
};

struct DosResult {
    int exitCode = -1; // from ERRORLEVEL; -1 when the run did not report one
    std::string log;   // what the program printed
};

// Runs every run in one headless DOSBox session with `root` as drive C: and, when given,
// `readOnly` as CD-ROM drive D: and `floppy` (a 160 KiB FAT12 image) as drive A:.
std::vector<DosResult> RunDosBox(const std::filesystem::path& root, const std::vector<DosRun>& runs,
                                 const std::filesystem::path& readOnly = {},
                                 const std::filesystem::path& floppy = {});

} // namespace stubtest
