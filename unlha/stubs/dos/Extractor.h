#pragma once

#include "CommandLine.h"
#include "WrittenNames.h"
#include "unlha/stubs/common16/SegmentWindow.h"
#include "unlha/stubs/common16/SelfFile.h"

// Unpacks the members that follow the first header, one output line per member, and the
// closing summary. Returns the exit code (DosStubLayout.h).
class Extractor {
public:
    Extractor(const CommandLine& options, bool keepPaths)
        : options_(options), keepPaths_(keepPaths) {}
    int Run(SelfFile& archive, unsigned long firstHeader, SegmentWindow& window);

private:
    enum class Result {
        Ok,
        Folder,
        Declined,
        Skipped,
        DataError,
        WriteError,
        WriteFatal,
        ArchiveError
    };

    Result Member(const unlha::core::Header& header, const unlha::core::Source& source,
                  SegmentWindow& window);
    Result WriteMember(const unlha::core::Header& header, const unlha::core::Source& source,
                       SegmentWindow& window, const char* path);
    bool Taken(const char* name);
    bool MayReplace(const char* path);
    void Count(Result result);
    void Summary();
    int ExitCode() const;

    const CommandLine& options_;
    bool keepPaths_;
    WrittenNames written_;
    bool askAll_ = true;
    unsigned long windowSize_ = 0; // as allocated; each member uses what its method needs
    unsigned long extracted_ = 0;
    unsigned long declined_ = 0;
    unsigned long skipped_ = 0;
    unsigned long failed_ = 0;
    unsigned long shortened_ = 0;
    bool dataError_ = false;
    bool writeError_ = false;
    bool archiveError_ = false;
};
