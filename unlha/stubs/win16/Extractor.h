#pragma once

#include "unlha/core/Lzh.h"
#include "unlha/stubs/common16/SegmentWindow.h"

// Extracts the archive below a folder, one member after the other. A member is written to a
// temporary file and renamed to its name only when it decoded with the right CRC.
class Extractor {
public:
    enum class Problem { None, BadArchive, BadName, NoFolder, CannotWrite, BadMember, Cancelled };

    // How a run went: `problem`, `status` and `member` tell of the first thing that went wrong.
    struct Outcome {
        Problem problem = Problem::None;
        unlha::core::Status status = unlha::core::Status::Ok;
        unsigned written = 0;
        unsigned skipped = 0;
        unsigned failed = 0;   // members that could not be extracted
        unsigned own = 0;      // members left out because they would replace this program
        char member[260] = {}; // the member the problem is about
    };

    Extractor(const unlha::core::Source& source, unlha::core::fsize start, SegmentWindow& window,
              const char* caption)
        : source_(source), start_(start), window_(window), caption_(caption) {}

    // Counts the file members; false when a header does not read.
    bool Count(unsigned& files);
    // `folder` has no trailing '\'. With `ask`, an existing file is replaced only after a Yes.
    // A member that would replace the program `self` is counted in `own` and left out. A
    // member that fails is counted in `failed` and the run goes on; it stops only at a header
    // that does not read, or at Cancel.
    void Run(const char* folder, const char* self, bool ask, Outcome& out);

private:
    Problem Member(const unlha::core::Header& h, bool ask, Outcome& out,
                   unlha::core::Status& status);
    Problem Write(const unlha::core::Header& h, char* path, int cut, unlha::core::Status& status);

    unlha::core::Source source_;
    unlha::core::fsize start_;
    SegmentWindow& window_;
    const char* caption_;
};

// Creates `path` and every missing folder above it. The path is cut at each '\' in turn (never
// at the second byte of a double-byte character) and put back as it was.
bool MakeFolders(char* path);
