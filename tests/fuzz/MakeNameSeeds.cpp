// Writes the name fuzzer's seed corpus: the hostile forms at every level (see NameFuzzer.cpp
// for the input's layout).
#include "LzhBuilder.h"

#include <string>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const std::string dir = argv[1];
    struct Seed {
        std::string name, folder;
    };
    const Seed seeds[] = {
        {"..\xFF..\xFFPWNED.txt", ""},
        {"PWNED.txt", "..\xFF..\xFF"},
        {"\xFF"
         "etc\xFFpasswd",
         "\xFF"},
        {".\xFF.\xFFx", ".\xFF"},
        {"..\\\xFF..\xFF\\x", "a\\..\xFF"},
        {"C:x", "\xFF"
                "C:\xFFWindows\xFF"},
        {"\x95\x5C\xFF..\xFFx", "\x81\xFF"},
        {"ln|../../x", "sub\xFF"},
        {"", "empty\xFF"},
        {".", "."},
        {"dir/file000001.dat", ""},
        {"a\\b/..\\c:d", "C:\xFFx y\xFF"},
    };
    int n = 0;
    for (const Seed& s : seeds)
        for (int flags = 0; flags < 64; flags += 4)
            for (int level = 0; level <= 3; ++level) {
                std::string input(1, static_cast<char>(flags | level));
                input += static_cast<char>(s.name.size());
                input += s.name + s.folder;
                lzhtest::WriteFile(dir + "/seed" + std::to_string(n++), input);
            }
    return 0;
}
