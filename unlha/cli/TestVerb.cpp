#include "unlha/archive/MemberDecoder.h"
#include "unlha/archive/MemberName.h"
#include "unlha/archive/ParallelMembers.h"
#include "unlha/cli/Cores.h"
#include "unlha/cli/JobSize.h"
#include "unlha/cli/MemberLabel.h"
#include "unlha/cli/Messages.h"
#include "unlha/cli/OpenArchive.h"
#include "unlha/cli/Progress.h"
#include "unlha/cli/TestBatch.h"
#include "unlha/cli/Verbs.h"

#include <cstdio>
#include <memory>
#include <string>

namespace unlha::cli {
namespace {

// Counts the decoded bytes for the progress line and throws them away.
struct CountingSink {
    Progress* progress;
    static bool Write(void* self, const core::u8*, core::u32 n) {
        static_cast<CountingSink*>(self)->progress->Add(n);
        return true;
    }
};

// Counts the bytes a worker decodes, for the progress line when the member's turn comes.
struct TallySink {
    std::uint64_t bytes = 0;
    static bool Write(void* self, const core::u8*, core::u32 n) {
        static_cast<TallySink*>(self)->bytes += n;
        return true;
    }
};

int TestOne(const std::string& path, const Arguments& args, bool named, Progress& progress) {
    auto a = OpenOrSay(path);
    if (!a)
        return kExitFailed;
    CountingSink counter{&progress};
    unsigned long long ok = 0, failed = 0;
    auto report = [&](const core::Header& h, core::Status s) {
        if (s != core::Status::Ok) {
            SayArchiveError(path, s, MemberDisplayName(h) + a->ReadingNote(h, s));
            ++failed;
        } else {
            ++ok;
            if (args.verbose) {
                Progress::ClearLine();
                std::printf("%s  OK\n", MemberLabel(h).c_str());
            }
        }
        return core::Status::Ok;
    };
    auto now = [&](const core::Header& h) {
        return report(h, a->Extract(h, core::Sink{&counter, &CountingSink::Write}, nullptr,
                                    [] { return true; }));
    };
    // Large members on workers, every one reported in its turn.
    const unsigned jobs = args.jobs ? args.jobs : UsableCores();
    std::unique_ptr<ParallelMembers> workers;
    if (ParallelMembers::Usable(*a, jobs))
        workers = std::make_unique<ParallelMembers>(*a, jobs);
    auto st = a->ForEach([&](const core::Header& h) {
        const bool large = ParallelMembers::Worthwhile(h);
        if (!workers || (!large && workers->Idle()))
            return now(h);
        if (!large)
            return workers->Add({}, [&, header = h](core::Status) { return now(header); });
        auto tally = std::make_shared<TallySink>();
        return workers->Add(
            [tally, header = h](MemberDecoder& decoder) {
                return decoder.Extract(header, core::Sink{tally.get(), &TallySink::Write}, [&] {
                    tally->bytes = 0;
                    return true;
                });
            },
            [&, tally, header = h](core::Status s) {
                progress.Add(tally->bytes);
                return report(header, s);
            });
    });
    if (workers)
        workers->Finish();
    Progress::ClearLine();
    if (st != core::Status::Ok) {
        SayArchiveError(path, st, "");
        ++failed;
    }
    if (!args.quiet) {
        std::string prefix = named ? ArchiveName(path) + ": " : "";
        std::printf("%s%llu member%s OK", prefix.c_str(), ok, ok == 1 ? "" : "s");
        if (failed)
            std::printf(", %llu failed", failed);
        std::printf("\n");
    }
    std::fflush(stdout);
    return failed ? kExitFailed : kExitOk;
}

} // namespace

int TestVerb(const Arguments& args) {
    if (args.operands.empty())
        return SayUsageError("t needs an archive");
    if (args.jobs && args.operands.size() > 1)
        return TestBatch(args);
    // One progress line over every archive, as one job.
    const bool show = Progress::Wanted(args.quiet);
    Progress progress(args.quiet, Progress::Unit::Bytes, show ? JobBytes(args.operands) : 0);
    int status = kExitOk;
    for (const auto& path : args.operands)
        if (TestOne(path, args, args.operands.size() > 1, progress) != kExitOk)
            status = kExitFailed;
    return status;
}

} // namespace unlha::cli
