#pragma once

#include <windows.h>

#include "OwnFile.h"
#include "unlha/core/Source.h"
#include "unlha/core/Types.h"

namespace vbsfx {

enum class Answer { Yes, No, Cancel };

// Asked before an existing file is replaced; `path` is the full path of that file.
using ReplaceQuestion = Answer (*)(void* context, const wchar_t* path);

enum class Problem {
    None,
    BadArchive,  // a header does not read (status says why)
    BadName,     // a member has no usable name
    NoFolder,    // a folder cannot be created
    CannotWrite, // the file cannot be created or written
    BadMember,   // the member does not decode (status says why)
    Cancelled,   // the user stopped at a replace question
};

// How a run went. `problem`, `status` and `member` tell of the first thing that went wrong.
struct Outcome {
    Problem problem = Problem::None;
    unlha::core::Status status = unlha::core::Status::Ok;
    int written = 0;
    int skipped = 0;
    int failed = 0; // members that could not be extracted
    int own = 0;    // members not extracted because they would replace this program
    wchar_t member[MAX_PATH * 2] = {}; // the member the problem is about
};

// Extracts the archive that starts at `start` below `folder` (no trailing '\').
class Extractor {
public:
    // `program` is the running program's path: no member replaces that file.
    Extractor(unlha::core::Source source, unlha::core::fsize start, const wchar_t* program)
        : source_(source), start_(start), own_(program) {}

    // Counts the file members; false (with the status) when a header does not read.
    bool Count(int& files, unlha::core::Status& status) const;

    // A member that fails leaves no file behind and is counted in `failed`; the run goes on
    // with the next one. It stops only at a header that does not read or at Cancel. A member
    // that would replace the program is counted in `own` and left out, without a question.
    void Run(const wchar_t* folder, ReplaceQuestion ask, void* context, Outcome& out);

private:
    Problem Member(wchar_t* path, ReplaceQuestion ask, void* context, Outcome& out,
                   unlha::core::Status& status);

    unlha::core::Source source_;
    unlha::core::fsize start_;
    OwnFile own_;
};

// Creates `path` and every missing folder above it; false when one cannot be made. The path
// is cut at each '\' in turn and put back as it was.
bool MakeFolders(wchar_t* path);

} // namespace vbsfx
