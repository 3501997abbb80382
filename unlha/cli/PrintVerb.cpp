#include "unlha/archive/MemberName.h"
#include "unlha/cli/MemberPatterns.h"
#include "unlha/cli/Messages.h"
#include "unlha/cli/OpenArchive.h"
#include "unlha/cli/Verbs.h"

#include <cstdio>
#include <memory>

namespace unlha::cli {
namespace {

// The decoded bytes straight to standard output.
bool ToStdout(void*, const core::u8* data, core::u32 n) {
    return std::fwrite(data, 1, n, stdout) == n;
}

} // namespace

// p ARCHIVE [PATTERN...]: every file's contents in archive order, nothing else on stdout.
int PrintVerb(const Arguments& args) {
    if (args.operands.empty())
        return SayUsageError("p needs an archive");
    const std::string& path = args.operands[0];
    MemberPatterns patterns({args.operands.begin() + 1, args.operands.end()});
    auto a = OpenOrSay(path);
    if (!a)
        return kExitFailed;
    bool ok = true;
    auto st = a->ForEach([&](const core::Header& h) {
        if (h.IsDirectory() || h.IsSymlink() || !patterns.Matches(MemberPatternPath(h)))
            return core::Status::Ok;
        // Written bytes cannot be taken back: a "-lh7-" member's reading is found first.
        std::unique_ptr<core::Header> resolved;
        if (core::SharesLh7Id(h) && !a->Streamed()) {
            resolved = std::make_unique<core::Header>(h);
            resolved->method = a->Lh7Reading(h);
        }
        auto s = a->Extract(resolved ? *resolved : h, core::Sink{nullptr, &ToStdout});
        if (s == core::Status::WriteError)
            return s; // standard output is gone: Finish() says so
        if (s != core::Status::Ok) {
            std::fflush(stdout);
            SayArchiveError(path, s, MemberDisplayName(h) + a->ReadingNote(h, s));
            ok = false;
        }
        return core::Status::Ok;
    });
    std::fflush(stdout);
    if (st == core::Status::WriteError)
        return kExitFailed;
    if (st != core::Status::Ok) {
        SayArchiveError(path, st, "");
        ok = false;
    }
    for (const auto& unused : patterns.Unused()) {
        SayError(unused, "no member matches");
        ok = false;
    }
    return ok ? kExitOk : kExitFailed;
}

} // namespace unlha::cli
