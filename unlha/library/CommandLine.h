#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unlha {

// A command line taken apart: blanks separate words, double quotes group a word that holds
// blanks ("C:\My Files\A.LZH"). Words that start with '-' are switches; "--" ends them.
struct CommandLine {
    std::string command;
    std::vector<std::string> switches;
    std::vector<std::string> arguments;
};

std::vector<std::string> SplitWords(std::string_view text);
CommandLine ParseCommandLine(std::string_view text);

// The environment variable whose switches come before the command line's, unless "-+".
inline constexpr const char* kDefaultSwitchesVariable = "UNLHA_SWITCHES";

// The switches of the environment variable, unless `switches` holds "-+".
std::vector<std::string> WithDefaultSwitches(const std::vector<std::string>& switches);

} // namespace unlha
