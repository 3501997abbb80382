#include "dosworld/Wildcard.h"

#include "dosworld/DosPath.h"

namespace vellum::platform {
namespace {

char Fold(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool MatchOne(std::string_view name, std::string_view pat) {
    if (pat == "*.*" || pat == "*")
        return true;
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pat.size() && (pat[p] == '?' || Fold(pat[p]) == Fold(name[n]))) {
            ++n;
            ++p;
        } else if (p < pat.size() && pat[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*')
        ++p;
    return p == pat.size();
}

} // namespace

bool WildcardMatch(std::string_view name, std::string_view patterns) {
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string_view::npos)
            end = patterns.size();
        std::string_view pat = patterns.substr(start, end - start);
        if (!pat.empty() && MatchOne(name, pat))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace vellum::platform
