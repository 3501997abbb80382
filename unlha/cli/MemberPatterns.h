#pragma once

#include <string>
#include <vector>

namespace unlha::cli {

// Shell patterns for member paths, as `x ARC DEST '*.TXT' 'DOCS/*'` gives them. A pattern
// matches a whole path ('*' also crosses '/'), or a folder and everything below it. Letters
// match without regard to case, as the names come from MS-DOS.
class MemberPatterns {
public:
    explicit MemberPatterns(std::vector<std::string> patterns);

    bool Empty() const { return patterns_.empty(); }
    // True when no pattern is given or one matches; remembers which ones matched.
    bool Matches(const std::string& path);
    // The patterns that matched no member so far.
    std::vector<std::string> Unused() const;

private:
    std::vector<std::string> patterns_;
    std::vector<bool> used_;
};

} // namespace unlha::cli
