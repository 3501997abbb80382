#pragma once

#include <string>
#include <vector>

namespace unlha::cli {

// The words after a verb, taken apart: the command's own options, the library's switches
// (for `s` only) and the operands, in order.
struct Arguments {
    bool quiet = false;    // -q, --quiet
    bool verbose = false;  // -v, --verbose
    bool replace = false;  // -f (x, e; -jyo for s)
    unsigned jobs = 0;     // --jobs N (s, x, e, t); 0 = not given
    std::string directory; // -C DEST, --directory=DEST (x, e)
    bool hasDirectory = false;
    std::string outputName;            // -o NAME (s)
    std::vector<std::string> switches; // the library's switches (s)
    std::vector<std::string> operands;
    bool help = false; // -h / --help after the verb
};

// False, with `error` saying which word is wrong, for an option the verb does not take.
bool ParseArguments(const std::string& verb, int argc, char** argv, Arguments& out,
                    std::string& error);

} // namespace unlha::cli
