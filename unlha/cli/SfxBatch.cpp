#include "unlha/cli/SfxBatch.h"

#include "unlha/archive/PathArgument.h"
#include "unlha/archive/ResultCode.h"
#include "unlha/cli/FolderIndex.h"
#include "unlha/library/CommandLine.h"
#include "unlha/sfx/SfxMaker.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>

namespace unlha::cli {
namespace {

std::int16_t ConvertOne(const SfxRequest& r, std::size_t index, std::string& report,
                        const SfxHooks& hooks) {
    const std::string& archive = r.archives[index];
    const SfxJob job{WithDefaultSwitches(r.switches),
                     {archive, r.outDir},
                     {NativePath(archive), NativePath(r.outDir)}};
    return MakeSelfExtractor(job, report, r.outputName, hooks);
}

// The output folder, known between the conversions of a batch: one read for them all, not one
// each. Nothing for a single archive, whose conversion reads the folder as always.
std::unique_ptr<FolderIndex> IndexFor(const SfxRequest& r) {
    auto folder = r.archives.size() > 1 ? NativePath(r.outDir) : std::nullopt;
    return folder ? std::make_unique<FolderIndex>(*folder) : nullptr;
}

SfxHooks HooksFor(FolderIndex* index) {
    SfxHooks hooks;
    if (index)
        hooks.find = [index](const std::string& folder, const std::string& name,
                             std::optional<std::string>& found) {
            return index->Find(folder, name, found);
        };
    return hooks;
}

// The archives as workers take them: one at a time, but those whose outputs differ in letter
// case only, or not at all, go to one worker together, to be made in their order as by a
// serial run.
std::vector<std::vector<std::size_t>> Units(const SfxRequest& r) {
    std::vector<std::vector<std::size_t>> units;
    std::unordered_map<std::string, std::size_t> unitOf;
    for (std::size_t i = 0; i < r.archives.size(); ++i) {
        const std::string output = OutputNameFor(r.archives[i], r.outputName);
        auto [at, fresh] = unitOf.try_emplace(FolderIndex::Folded(output), units.size());
        if (fresh)
            units.emplace_back();
        units[at->second].push_back(i);
    }
    return units;
}

// One result as a worker sends it: a single write of at most PIPE_BUF bytes, so that the
// records of several workers never interleave.
struct Record {
    std::uint32_t index;
    std::int16_t code;
    std::uint16_t length;
};
constexpr std::size_t kMaxText = PIPE_BUF - sizeof(Record);

// What one worker is at, where the batch still sees it when the worker is gone: the archive
// (-1 for none), and once its output is about to be put in place, that output.
struct Slot {
    std::atomic<long> current{-1};
    std::atomic<bool> placing{false};
    dev_t dev = 0;
    ino_t ino = 0;
    std::int16_t code = 0;
    std::uint16_t length = 0;
    char report[kMaxText];
    char path[PATH_MAX];
};

// What the workers share, in memory mapped for all of them: the next archive to take, and
// a slot for each one.
struct Shared {
    std::atomic<std::size_t>* next;
    Slot* slots;
};
static_assert(std::atomic<std::size_t>::is_always_lock_free);
static_assert(std::atomic<long>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

// Whether the output a dead worker was putting in place is there: its file, complete (it is
// synced before it is given its name).
bool Placed(const Slot& slot) {
    struct stat st {};
    return slot.placing.load() && ::lstat(slot.path, &st) == 0 && st.st_dev == slot.dev &&
           st.st_ino == slot.ino;
}

bool ReadFull(int fd, void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    while (size) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void Send(int out, std::size_t index, std::int16_t code, const std::string& report) {
    char buffer[PIPE_BUF];
    Record rec{static_cast<std::uint32_t>(index), code,
               static_cast<std::uint16_t>(std::min(report.size(), kMaxText))};
    std::memcpy(buffer, &rec, sizeof rec);
    std::memcpy(buffer + sizeof rec, report.data(), rec.length);
    while (::write(out, buffer, sizeof rec + rec.length) < 0 && errno == EINTR) {
    }
}

[[noreturn]] void Work(const SfxRequest& r, const std::vector<std::vector<std::size_t>>& units,
                       Shared shared, unsigned k, int out, FolderIndex* index) {
    Slot& slot = shared.slots[k];
    SfxHooks hooks = HooksFor(index);
    hooks.placing = [&slot](const std::string& path, const struct stat& file, std::int16_t code,
                            const std::string& report) {
        if (path.size() >= sizeof slot.path)
            return;
        slot.dev = file.st_dev;
        slot.ino = file.st_ino;
        slot.code = code;
        slot.length = static_cast<std::uint16_t>(std::min(report.size(), kMaxText));
        std::memcpy(slot.report, report.data(), slot.length);
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.placing.store(true);
    };
    for (std::size_t u; (u = shared.next->fetch_add(1)) < units.size();) {
        for (std::size_t i : units[u]) {
            slot.placing.store(false);
            slot.current.store(static_cast<long>(i));
            std::string report;
            std::int16_t code = ConvertOne(r, i, report, hooks);
            Send(out, i, code, report);
            slot.current.store(-1);
        }
    }
    ::_exit(0);
}

std::string HowItDied(int status) {
    if (WIFSIGNALED(status))
        return std::string("the conversion was killed by ") + strsignal(WTERMSIG(status));
    return "the conversion stopped early";
}

void RunInWorkers(const SfxRequest& r, const SfxDone& done) {
    const std::size_t bytes = sizeof(Slot) * (r.jobs + 1); // the counter in the first
    void* map = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    int fds[2];
    if (map == MAP_FAILED || ::pipe2(fds, O_CLOEXEC) != 0) {
        for (std::size_t i = 0; i < r.archives.size(); ++i)
            done(i, kInternalError, std::string("cannot start workers: ") + std::strerror(errno));
        return;
    }
    Shared shared{new (map) std::atomic<std::size_t>(0), static_cast<Slot*>(map) + 1};
    const auto units = Units(r);
    for (unsigned k = 0; k < r.jobs; ++k)
        new (&shared.slots[k]) Slot;
    // One read of the folder and one queue of notices for all the workers: a queue each would
    // have the kernel tell every output to every worker while it holds the folder's lock.
    auto index = IndexFor(r);
    if (index)
        index->ShareNotices();

    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<std::pair<pid_t, unsigned>> workers; // and their slots
    const pid_t parent = ::getpid();
    for (unsigned k = 0; k < r.jobs; ++k) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM); // no work on when the batch is gone
            if (::getppid() != parent)
                ::_exit(1);
            ::close(fds[0]);
            Work(r, units, shared, k, fds[1], index.get());
        }
        if (pid > 0)
            workers.emplace_back(pid, k);
    }
    ::close(fds[1]);

    std::vector<bool> reported(r.archives.size(), false);
    Record rec{};
    char text[PIPE_BUF];
    while (ReadFull(fds[0], &rec, sizeof rec) && ReadFull(fds[0], text, rec.length)) {
        if (rec.index < reported.size() && !reported[rec.index]) {
            reported[rec.index] = true;
            done(rec.index, rec.code, std::string(text, rec.length));
        }
    }
    ::close(fds[0]);

    std::string lost = "not converted: no worker could be started";
    for (const auto& [pid, slot] : workers) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const Slot& s = shared.slots[slot];
        long at = s.current.load();
        bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!clean)
            lost = "not converted: " + HowItDied(status);
        if (!clean && at >= 0 && !reported[std::size_t(at)]) {
            reported[std::size_t(at)] = true;
            if (Placed(s))
                done(std::size_t(at), s.code, std::string(s.report, s.length));
            else
                done(std::size_t(at), kInternalError, HowItDied(status));
        }
    }
    // What no worker was left to take.
    for (std::size_t i = 0; i < reported.size(); ++i)
        if (!reported[i])
            done(i, kInternalError, lost);
    ::munmap(map, bytes);
}

} // namespace

void RunSfxBatch(const SfxRequest& request, const SfxDone& done) {
    if (request.jobs > 1 && request.archives.size() > 1) {
        RunInWorkers(request, done);
        return;
    }
    auto index = IndexFor(request);
    const SfxHooks hooks = HooksFor(index.get());
    for (std::size_t i = 0; i < request.archives.size(); ++i) {
        std::string report;
        std::int16_t code = ConvertOne(request, i, report, hooks);
        done(i, code, report);
    }
}

} // namespace unlha::cli
