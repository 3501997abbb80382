#include "unlha/archive/Extractor.h"
#include "unlha/archive/MemberName.h"
#include "unlha/cli/Cores.h"
#include "unlha/cli/JobSize.h"
#include "unlha/cli/MemberPatterns.h"
#include "unlha/cli/Messages.h"
#include "unlha/cli/OpenArchive.h"
#include "unlha/cli/Progress.h"
#include "unlha/cli/Verbs.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace unlha::cli {
namespace {

// What the words say: `x -C DEST ARCHIVE...`, or `x ARCHIVE [DEST [PATTERN...]]`.
struct ExtractJob {
    std::vector<std::string> archives;
    std::string dest = ".";
    std::vector<std::string> patterns;
};

ExtractJob ReadJob(const Arguments& args) {
    ExtractJob job;
    const auto& words = args.operands;
    if (args.hasDirectory) {
        job.archives = words;
        job.dest = args.directory;
        return job;
    }
    job.archives.assign(words.begin(), words.begin() + 1);
    if (words.size() > 1)
        job.dest = words[1];
    if (words.size() > 2)
        job.patterns.assign(words.begin() + 2, words.end());
    return job;
}

// Extracts one archive; `progress` counts on from `base`, which grows by its members' bytes.
bool ExtractOne(const std::string& path, const std::string& dest, const Arguments& args, bool flat,
                MemberPatterns& patterns, Progress& progress, std::uint64_t& base) {
    auto archive = OpenOrSay(path);
    if (!archive)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(dest, ec);
    if (ec) {
        SayError(dest, WriteErrorText(ec.value()));
        return false;
    }
    const bool show = Progress::Wanted(args.quiet);
    ExtractOptions options;
    options.replaceExisting = args.replace;
    options.flat = flat;
    options.jobs = args.jobs ? args.jobs : UsableCores();
    std::uint64_t bytes = 0; // of this archive's members, where the next archive starts
    if (show || !patterns.Empty())
        options.select = [&](const core::Header& h, const std::string& member) {
            bytes += h.originalSize;
            return patterns.Matches(member);
        };
    if (!patterns.Empty())
        options.wanted = [&](const std::string& member) { return patterns.Matches(member); };
    if (show || args.verbose)
        options.shown = [&](const core::Header& h, std::uint64_t before) {
            if (show)
                progress.Set(base + before);
            if (args.verbose) {
                Progress::ClearLine();
                std::printf("%s\n", MemberDisplayName(h).c_str());
            }
        };
    const bool ok =
        ExtractAll(*archive, dest, options, [&](const std::string& member, const std::string& why) {
            SayError(member, why);
        });
    base += bytes;
    std::fflush(stdout);
    return ok;
}

} // namespace

int ExtractVerb(const Arguments& args, bool flat) {
    const char* verb = flat ? "e" : "x";
    if (args.operands.empty())
        return SayUsageError(std::string(verb) + " needs an archive");
    const ExtractJob job = ReadJob(args);
    struct stat st {};
    if (!args.hasDirectory && args.operands.size() > 1 && ::stat(job.dest.c_str(), &st) == 0 &&
        S_ISREG(st.st_mode)) {
        SayError(job.dest, std::string("a file, not a destination folder (for several archives: ") +
                               verb + " -C DEST ARCHIVE...)");
        return kExitUsage;
    }
    MemberPatterns patterns(job.patterns);
    // One progress line over every archive, as one job.
    Progress progress(args.quiet, Progress::Unit::Bytes,
                      Progress::Wanted(args.quiet) ? JobBytes(job.archives) : 0);
    std::uint64_t base = 0;
    bool ok = true;
    for (const auto& path : job.archives)
        ok = ExtractOne(path, job.dest, args, flat, patterns, progress, base) && ok;
    Progress::ClearLine();
    for (const auto& unused : patterns.Unused()) {
        SayError(unused, "no member matches");
        ok = false;
    }
    return ok ? kExitOk : kExitFailed;
}

} // namespace unlha::cli
