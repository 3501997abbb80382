#pragma once

#include <string>

namespace vbtest {

// A word for /bin/sh: single-quoted, with every ' written as '\''.
std::string ShellQuote(const std::string& word);

struct ShellResult {
    int status = -1; // the exit status, or -1 when the command did not run or was killed
    std::string out; // standard output
};

// Runs a /bin/sh command line and gives its standard output and exit status.
ShellResult RunShell(const std::string& command);

} // namespace vbtest
