#include "unlha/cli/TestBatch.h"

#include "unlha/archive/ArchiveFile.h"
#include "unlha/archive/MemberName.h"
#include "unlha/archive/ResultCode.h"
#include "unlha/cli/JobSize.h"
#include "unlha/cli/Messages.h"
#include "unlha/cli/OpenArchive.h"
#include "unlha/cli/Progress.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace unlha::cli {
namespace {

struct Outcome {
    unsigned long long ok = 0, failed = 0;
    std::string first; // the first failure, as its message says it after the name
};

// Counts the decoded bytes, for the progress line, and throws them away.
struct CountingSink {
    std::atomic<std::uint64_t>* bytes;
    static bool Write(void* self, const core::u8*, core::u32 n) {
        static_cast<CountingSink*>(self)->bytes->fetch_add(n, std::memory_order_relaxed);
        return true;
    }
};

Outcome TestArchive(const std::string& path, std::atomic<std::uint64_t>& bytes) {
    Outcome out;
    std::string why;
    auto a = IsStandardInput(path) ? ArchiveFile::OpenStream(STDIN_FILENO)
                                   : ArchiveFile::Open(path, &why);
    if (!a) {
        out.failed = 1;
        out.first = why + " (" + HexCode(kCannotReadInput) + ")";
        return out;
    }
    if (core::Status st = a->Locate(); st != core::Status::Ok) {
        out.failed = 1;
        out.first = CodeText(CodeForStatus(int(st)));
        return out;
    }
    CountingSink counter{&bytes};
    const auto fail = [&](const std::string& text) {
        if (out.failed++ == 0)
            out.first = text;
    };
    auto st = a->ForEach([&](const core::Header& h) {
        auto s =
            a->Extract(h, core::Sink{&counter, &CountingSink::Write}, nullptr, [] { return true; });
        if (s == core::Status::Ok)
            ++out.ok;
        else
            fail(CodeText(CodeForStatus(int(s)), MemberDisplayName(h)));
        return core::Status::Ok;
    });
    if (st != core::Status::Ok)
        fail(CodeText(CodeForStatus(int(st))));
    return out;
}

} // namespace

int TestBatch(const Arguments& args) {
    const auto& archives = args.operands;
    const std::size_t n = archives.size();
    const bool show = Progress::Wanted(args.quiet);
    Progress progress(args.quiet, Progress::Unit::Bytes, show ? JobBytes(archives) : 0);

    std::vector<Outcome> outcomes(n);
    std::vector<char> done(n, 0);
    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> bytes{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t awaited = 0; // the archive the reporting waits for (under the mutex)
    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < n;) {
            Outcome o = TestArchive(archives[i], bytes);
            std::lock_guard lock(mutex);
            outcomes[i] = std::move(o);
            done[i] = 1;
            if (i == awaited)
                finished.notify_one();
        }
    };
    const unsigned jobs = static_cast<unsigned>(std::min<std::size_t>(args.jobs, n));
    std::vector<std::thread> workers; // this thread reports
    for (unsigned k = 0; k < jobs; ++k)
        workers.emplace_back(work);

    unsigned long long good = 0, bad = 0;
    std::unique_lock lock(mutex);
    for (std::size_t shown = 0; shown < n;) {
        awaited = shown;
        finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return done[shown] != 0; });
        if (show)
            progress.Set(bytes.load(std::memory_order_relaxed));
        for (; shown < n && done[shown]; ++shown) {
            const Outcome& o = outcomes[shown];
            const std::string name = ArchiveName(archives[shown]);
            if (o.failed) {
                ++bad;
                std::string line = o.first;
                if (o.failed > 1)
                    line += ", and " + std::to_string(o.failed - 1) + " more member" +
                            (o.failed > 2 ? "s" : "") + " failed";
                SayError(name, line);
            } else {
                ++good;
            }
            if (args.verbose && (o.ok || !o.failed)) {
                Progress::ClearLine();
                std::printf("%s: %llu member%s OK", name.c_str(), o.ok, o.ok == 1 ? "" : "s");
                if (o.failed)
                    std::printf(", %llu failed", o.failed);
                std::printf("\n");
            }
        }
    }
    lock.unlock();
    for (auto& w : workers)
        w.join();
    Progress::ClearLine();
    if (!args.quiet)
        std::printf("%llu archive%s OK, %llu failed\n", good, good == 1 ? "" : "s", bad);
    return bad ? kExitFailed : kExitOk;
}

} // namespace unlha::cli
