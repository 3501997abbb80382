#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lzhtest {

// Hash chains over the data, fast enough for members of a few MB. Matches never reach before
// the data's start.
class MatchFinder {
public:
    explicit MatchFinder(const std::string& data);

    // Longest match at `pos` of at most `maxLength` bytes, 1..window bytes back, for which
    // accept(distance, length) holds (lengths below `minLength` are not reported). Positions
    // must be inserted in order with Insert.
    struct Match {
        std::size_t distance = 0, length = 0;
    };
    Match Find(std::size_t pos, std::size_t window, std::size_t minLength, std::size_t maxLength,
               const std::function<bool(std::size_t, std::size_t)>& accept) const;
    void Insert(std::size_t pos);

private:
    const std::string& data_;
    std::vector<std::int64_t> head_, prev_;
};

} // namespace lzhtest
