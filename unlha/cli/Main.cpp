// unlha: the archiver library's commands on a terminal, with native paths.
#include "unlha/cli/Arguments.h"
#include "unlha/cli/Messages.h"
#include "unlha/cli/Usage.h"
#include "unlha/cli/Verbs.h"

#include <cstdio>
#include <string>

using namespace unlha::cli;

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
    const bool known =
        verb == "l" || verb == "v" || verb == "t" || verb == "x" || verb == "e" || verb == "s";
    if (!known) {
        std::fprintf(stderr, "unlha: '%s' is not a verb\n", verb.c_str());
        PrintUsage(stderr);
        return kExitUsage;
    }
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
    if (verb == "l" || verb == "v")
        return ListVerb(args, verb == "v");
    if (verb == "t")
        return TestVerb(args);
    if (verb == "x" || verb == "e")
        return ExtractVerb(args, verb == "e");
    return SfxVerb(args);
}
