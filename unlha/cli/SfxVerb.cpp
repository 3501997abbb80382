#include "unlha/archive/PathArgument.h"
#include "unlha/archive/ResultCode.h"
#include "unlha/cli/Cores.h"
#include "unlha/cli/Messages.h"
#include "unlha/cli/OpenArchive.h"
#include "unlha/cli/Progress.h"
#include "unlha/cli/SfxBatch.h"
#include "unlha/cli/ShownText.h"
#include "unlha/cli/Verbs.h"
#include "unlha/library/CommandLine.h"
#include "unlha/library/RunLock.h"
#include "unlha/sfx/SfxOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace unlha::cli {
namespace {

// The detail of a failure report ("error 0x8007: not an LZH archive: A.LZH"), without the
// parts the message gives anyway.
std::string Detail(const std::string& report, std::int16_t code, const std::string& archive) {
    std::string known = "error " + HexCode(code) + ": " + ResultText(code);
    std::string rest = report.rfind(known, 0) == 0 ? report.substr(known.size()) : report;
    if (rest.rfind(": ", 0) == 0)
        rest.erase(0, 2);
    return rest == archive ? "" : rest;
}

} // namespace

int SfxVerb(const Arguments& args) {
    if (args.operands.size() < 2)
        return SayUsageError("s needs an archive and an output folder");
    for (std::size_t i = 0; i + 1 < args.operands.size(); ++i)
        if (IsStandardInput(args.operands[i]))
            return SayUsageError("s cannot read an archive from standard input (-): it "
                                 "reads each archive twice; give the archive's file");
    SfxRequest request;
    request.archives.assign(args.operands.begin(), args.operands.end() - 1);
    request.outDir = args.operands.back();
    request.switches = args.switches;
    request.outputName = args.outputName;
    if (!request.outputName.empty() && request.archives.size() != 1)
        return SayUsageError("-o names the output of one archive only");
    SfxOptions checked;
    std::string bad;
    if (!ApplySwitches(WithDefaultSwitches(args.switches), checked, bad))
        return SayUsageError(bad + ": bad switch");
    auto outDir = NativePath(request.outDir);
    struct stat st {};
    std::string why = "not a folder";
    if (outDir && ::stat(outDir->c_str(), &st) != 0) {
        // A missing folder is made with its parents, as x makes its destination.
        std::error_code ec(errno, std::generic_category());
        if (errno == ENOENT)
            std::filesystem::create_directories(*outDir, ec);
        if (ec)
            why = std::strerror(ec.value());
    }
    if (!outDir || ::stat(outDir->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SayCode(request.outDir, kOutputNotWritable, why);
        return kExitFailed;
    }
    unsigned jobs = args.jobs ? args.jobs : UsableCores();
    request.jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, request.archives.size()));

    unsigned long long made = 0, failed = 0, leftOut = 0;
    Progress progress(args.quiet, Progress::Unit::Archives, request.archives.size());
    {
        // Held once for the whole batch (see unlha(1)): the library is busy until it ends.
        if (!args.quiet && RunLock::Busy())
            std::fputs("unlha: the library is busy; waiting for it\n", stderr);
        RunLock lock;
        if (!lock.Held()) {
            SayCode("s", kBusy);
            return kExitFailed;
        }
        RunSfxBatch(request, [&](std::size_t i, std::int16_t code, const std::string& report) {
            const std::string& archive = request.archives[i];
            if (code < 0) {
                ++failed;
                SayCode(archive, code, Detail(report, code, archive));
            } else {
                ++made;
                leftOut += static_cast<unsigned long long>(code);
                if (args.verbose) {
                    Progress::ClearLine();
                    std::printf("%s: %s\n", Shown(archive).c_str(), Shown(report).c_str());
                }
            }
            progress.Add(1);
        });
    }
    Progress::ClearLine();
    if (args.verbose || (failed && !args.quiet))
        std::fprintf(failed ? stderr : stdout, "%llu made, %llu failed, %llu members left out\n",
                     made, failed, leftOut);
    return failed ? kExitFailed : kExitOk;
}

} // namespace unlha::cli
