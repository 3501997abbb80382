/*
 * Splits a command line into words and sorts them into a command, switches and arguments. Switches
 * from the environment go through the same word splitter, so quoting works alike in both places.
 */
#include "unlha/library/CommandLine.h"

#include <cstdlib>

namespace unlha {

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : text) {
        // A quote toggles grouping without ending the word: a"b c"d gives the single word ab cd.
        // Setting inWord lets "" produce an empty word, and an unclosed quote runs to the end of
        // the text.
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

CommandLine ParseCommandLine(std::string_view text) {
    CommandLine cl;
    auto words = SplitWords(text);
    bool switchesDone = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // The first word is the command even when it starts with '-'.
        if (i == 0) {
            cl.command = w;
        } else if (!switchesDone && w == "--") {
            switchesDone = true;
        } else if (!switchesDone && w.size() > 1 && w[0] == '-') {
            // A lone "-" fails the size test and becomes an argument.
            cl.switches.push_back(w);
        } else {
            cl.arguments.push_back(w);
        }
    }
    return cl;
}

std::vector<std::string> WithDefaultSwitches(const std::vector<std::string>& switches) {
    for (const std::string& s : switches)
        if (s == "-+")
            return switches;
    const char* env = std::getenv(kDefaultSwitchesVariable);
    if (!env || !*env)
        return switches;
    std::vector<std::string> all = SplitWords(env);
    all.insert(all.end(), switches.begin(), switches.end());
    return all;
}

} // namespace unlha
