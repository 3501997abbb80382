#pragma once

#include <windows.h>

namespace vbsfx {

// What the self-extractor was asked to do on its command line.
struct Options {
    bool silent = false;           // "/S": no message boxes
    bool badSwitch = false;        // a switch that is not known
    wchar_t folder[MAX_PATH] = {}; // "/D=folder", empty when not given
};

// Parses GetCommandLineW(): the program name first, then "/S" and "/D=folder" in any order
// and letter case ('-' works as well as '/'). Double quotes group blanks into one argument.
Options ParseCommandLine(const wchar_t* line);

} // namespace vbsfx
