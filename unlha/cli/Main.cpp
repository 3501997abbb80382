// unlha: the archiver library's commands on a terminal, with native paths.
#include "unlha/cli/Arguments.h"
#include "unlha/cli/Messages.h"
#include "unlha/cli/ShownText.h"
#include "unlha/cli/TextOutput.h"
#include "unlha/cli/Usage.h"
#include "unlha/cli/Verbs.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

using namespace unlha::cli;

namespace {

int RunVerb(const std::string& verb, const Arguments& args) {
    if (verb == "l" || verb == "v")
        return ListVerb(args, verb == "v");
    if (verb == "t")
        return TestVerb(args);
    if (verb == "x" || verb == "e")
        return ExtractVerb(args, verb == "e");
    if (verb == "p")
        return PrintVerb(args);
    return SfxVerb(args);
}

// A listing or report that did not reach standard output is a failure.
int Finish(int status) {
    errno = 0;
    const bool stdioFailed = std::fflush(stdout) != 0 || std::ferror(stdout);
    // A failure met by an earlier flush left no errno behind.
    const int error = stdioFailed && errno != 0 ? errno : TextOutput::WriteError();
    if (!stdioFailed && error == 0)
        return status;
    SayError("standard output", error != 0 ? std::strerror(error) : "could not be written");
    return kExitFailed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stderr);
        return kExitUsage;
    }
    const std::string verb = argv[1];
    if (verb == "--help" || verb == "-h") {
        PrintUsage(stdout);
        return kExitOk;
    }
    if (verb == "--version") {
        PrintVersion();
        return kExitOk;
    }
    const bool known = verb == "l" || verb == "v" || verb == "t" || verb == "x" || verb == "e" ||
                       verb == "p" || verb == "s";
    if (!known)
        return SayUsageError("'" + Shown(verb) + "' is not a verb");
    Arguments args;
    std::string error;
    if (!ParseArguments(verb, argc - 2, argv + 2, args, error))
        return SayUsageError(error);
    if (args.help) {
        PrintUsage(stdout);
        return kExitOk;
    }
    if (args.quiet && args.verbose)
        return SayUsageError("-q and -v exclude each other");
    if (std::count(args.operands.begin(), args.operands.end(), "-") > 1)
        return SayUsageError("standard input can be read only once (- is given twice)");
    return Finish(RunVerb(verb, args));
}
