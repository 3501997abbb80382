#pragma once

// What the user asked for on the command line and where the program itself is.
struct CommandLine {
    static constexpr int kPathMax = 80;

    char target[kPathMax]; // the target folder, empty for the current folder
    bool overwriteAll;     // "/Y"
    bool help;             // "/?"
    bool bad;              // an unknown switch or a second folder
    char self[kPathMax];   // this program's full path, empty when DOS does not say

    void Parse(); // from the PSP command tail and the environment block
};
