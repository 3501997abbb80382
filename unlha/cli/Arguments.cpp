#include "unlha/cli/Arguments.h"

#include <cstdlib>

namespace unlha::cli {
namespace {

bool ParseJobs(const std::string& text, unsigned& jobs) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    jobs = static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
    return jobs > 0;
}

} // namespace

bool ParseArguments(const std::string& verb, int argc, char** argv, Arguments& out,
                    std::string& error) {
    const bool sfx = verb == "s";
    const bool extract = verb == "x" || verb == "e";
    const bool jobs = sfx || extract || verb == "t";
    bool options = true;
    for (int i = 0; i < argc; ++i) {
        std::string w = argv[i];
        if (!options || w.size() < 2 || w[0] != '-') {
            out.operands.push_back(w);
            continue;
        }
        if (w == "--") {
            options = false;
        } else if (w == "-h" || w == "--help") {
            out.help = true;
        } else if (w == "-q" || w == "--quiet") {
            out.quiet = true;
        } else if (w == "-v" || w == "--verbose") {
            out.verbose = true;
        } else if (w == "-f" && extract) {
            out.replace = true;
        } else if (w == "-f" && sfx) {
            out.switches.push_back("-jyo");
        } else if (extract && (w == "-C" || w == "--directory" || w.rfind("--directory=", 0) == 0 ||
                               w.rfind("-C", 0) == 0)) {
            if (w == "-C" || w == "--directory") {
                if (i + 1 >= argc || !*argv[i + 1]) {
                    error = w + " needs a folder";
                    return false;
                }
                out.directory = argv[++i];
            } else {
                out.directory = w.substr(w[1] == 'C' ? 2 : 12);
            }
            if (out.directory.empty()) {
                error = w + " needs a folder";
                return false;
            }
            out.hasDirectory = true;
        } else if (jobs && (w == "--jobs" || w.rfind("--jobs=", 0) == 0)) {
            std::string value;
            if (w == "--jobs") {
                if (i + 1 >= argc) {
                    error = "--jobs needs a number";
                    return false;
                }
                value = argv[++i];
            } else {
                value = w.substr(7);
            }
            if (!ParseJobs(value, out.jobs)) {
                error = "--jobs " + value + ": not a number of jobs";
                return false;
            }
        } else if (sfx && w == "-o") {
            if (i + 1 >= argc || !*argv[i + 1]) {
                error = "-o needs a file name";
                return false;
            }
            out.outputName = argv[++i];
            if (out.outputName.find('/') != std::string::npos || out.outputName == "." ||
                out.outputName == "..") {
                error = "-o " + out.outputName + ": a name, not a path (the folder comes last)";
                return false;
            }
        } else if (sfx && w.rfind("--", 0) != 0) {
            out.switches.push_back(w); // checked by the library's rules
        } else {
            error = w + ": unknown option for " + verb;
            return false;
        }
    }
    return true;
}

} // namespace unlha::cli
