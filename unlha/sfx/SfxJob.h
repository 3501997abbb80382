#pragma once

#include <optional>
#include <string>
#include <vector>

namespace unlha {

// One `s` conversion as asked: the switches in force (the default ones included), and its
// arguments (the archive, the output folder) as given, each with its native path, resolved
// once by whoever read the command line.
struct SfxJob {
    std::vector<std::string> switches;
    std::vector<std::string> arguments;
    std::vector<std::optional<std::string>> paths;
};

} // namespace unlha
