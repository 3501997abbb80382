#include "unlha/cli/MemberPatterns.h"

#include <fnmatch.h>

namespace unlha::cli {

MemberPatterns::MemberPatterns(std::vector<std::string> patterns)
    : patterns_(std::move(patterns)), used_(patterns_.size(), false) {}

bool MemberPatterns::Matches(const std::string& path) {
    if (patterns_.empty())
        return true;
    bool any = false;
    for (std::size_t i = 0; i < patterns_.size(); ++i) {
        const char* p = patterns_[i].c_str();
        bool hit = ::fnmatch(p, path.c_str(), FNM_CASEFOLD) == 0;
        // A folder's pattern takes what lies below it.
        for (std::size_t cut = path.find('/'); !hit && cut != std::string::npos;
             cut = path.find('/', cut + 1))
            hit = ::fnmatch(p, path.substr(0, cut).c_str(), FNM_CASEFOLD) == 0;
        if (hit) {
            used_[i] = true;
            any = true;
        }
    }
    return any;
}

std::vector<std::string> MemberPatterns::Unused() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < patterns_.size(); ++i)
        if (!used_[i])
            out.push_back(patterns_[i]);
    return out;
}

} // namespace unlha::cli
