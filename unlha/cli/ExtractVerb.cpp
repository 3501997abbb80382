#include "unlha/archive/Extractor.h"
#include "unlha/archive/MemberName.h"
#include "unlha/cli/Cores.h"
#include "unlha/cli/MemberPatterns.h"
#include "unlha/cli/Messages.h"
#include "unlha/cli/OpenArchive.h"
#include "unlha/cli/Progress.h"
#include "unlha/cli/Verbs.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace unlha::cli {
namespace {

// The members in order with their sizes, for the progress line: extraction reports each
// member as it starts, and the ones before it are then done.
struct SizeTrail {
    std::vector<std::pair<std::string, core::fsize>> members;
    std::size_t next = 0;
    core::fsize done = 0;

    core::fsize Before(const std::string& path) {
        std::size_t at = next;
        core::fsize sum = done;
        while (at < members.size() && members[at].first != path)
            sum += members[at++].second;
        if (at == members.size())
            return done; // not where expected: stay put
        next = at + 1;
        done = sum + members[at].second;
        return sum;
    }
};

} // namespace

int ExtractVerb(const Arguments& args, bool flat) {
    const char* verb = flat ? "e" : "x";
    if (args.operands.empty())
        return SayUsageError(std::string(verb) + " needs an archive");
    const std::string& path = args.operands[0];
    const std::string dest = args.operands.size() > 1 ? args.operands[1] : ".";
    MemberPatterns patterns({args.operands.begin() + std::min<std::size_t>(2, args.operands.size()),
                             args.operands.end()});

    auto archive = OpenOrSay(path);
    if (!archive)
        return kExitFailed;
    std::error_code ec;
    std::filesystem::create_directories(dest, ec);
    if (ec) {
        SayError(dest, WriteErrorText(ec.value()));
        return kExitFailed;
    }

    const bool show = Progress::Wanted(args.quiet);
    SizeTrail trail;
    core::fsize total = 0;
    if (show)
        archive->ForEach([&](const core::Header& h) {
            trail.members.emplace_back(MemberDisplayName(h), h.originalSize);
            total += h.originalSize;
            return core::Status::Ok;
        });
    Progress progress(args.quiet, Progress::Unit::Bytes, total);

    ExtractOptions options;
    options.replaceExisting = args.replace;
    options.flat = flat;
    options.jobs = args.jobs ? args.jobs : UsableCores();
    if (!patterns.Empty())
        options.select = [&](const std::string& member) { return patterns.Matches(member); };
    if (show || args.verbose)
        options.shown = [&](const std::string& member) {
            if (show)
                progress.Set(trail.Before(member));
            if (args.verbose) {
                Progress::ClearLine();
                std::printf("%s\n", member.c_str());
            }
        };
    bool ok =
        ExtractAll(*archive, dest, options, [&](const std::string& member, const std::string& why) {
            SayError(member, why);
        });
    std::fflush(stdout);
    for (const auto& unused : patterns.Unused()) {
        SayError(unused, "no member matches");
        ok = false;
    }
    return ok ? kExitOk : kExitFailed;
}

} // namespace unlha::cli
