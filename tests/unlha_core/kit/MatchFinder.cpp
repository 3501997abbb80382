#include "MatchFinder.h"

#include <algorithm>

namespace lzhtest {
namespace {

constexpr int kHashBits = 16;
constexpr int kChain = 48;

std::size_t Hash(const std::string& d, std::size_t pos) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(d[i]); };
    return ((b(pos) << 10) ^ (b(pos + 1) << 5) ^ b(pos + 2)) & ((1u << kHashBits) - 1);
}

} // namespace

MatchFinder::MatchFinder(const std::string& data)
    : data_(data), head_(std::size_t{1} << kHashBits, -1), prev_(data.size(), -1) {}

void MatchFinder::Insert(std::size_t pos) {
    if (pos + 3 > data_.size())
        return;
    const std::size_t h = Hash(data_, pos);
    prev_[pos] = head_[h];
    head_[h] = static_cast<std::int64_t>(pos);
}

MatchFinder::Match
MatchFinder::Find(std::size_t pos, std::size_t window, std::size_t minLength, std::size_t maxLength,
                  const std::function<bool(std::size_t, std::size_t)>& accept) const {
    Match best;
    const std::size_t limit = std::min(maxLength, data_.size() - pos);
    auto length = [&](std::size_t from) {
        std::size_t n = 0;
        while (n < limit && data_[from + n] == data_[pos + n])
            ++n;
        return n;
    };
    auto consider = [&](std::size_t from) {
        const std::size_t d = pos - from;
        std::size_t n = length(from);
        while (n >= minLength && n > best.length && !accept(d, n))
            --n;
        if (n >= minLength && n > best.length)
            best = {d, n};
    };
    // Short distances directly (runs and two-byte matches), then the chain.
    for (std::size_t d = 1; d <= 8 && d <= pos && d <= window; ++d)
        consider(pos - d);
    if (pos + 3 <= data_.size()) {
        int steps = 0;
        for (std::int64_t at = head_[Hash(data_, pos)]; at >= 0 && steps < kChain;
             at = prev_[static_cast<std::size_t>(at)], ++steps) {
            const std::size_t from = static_cast<std::size_t>(at);
            if (pos - from > window)
                break;
            consider(from);
        }
    }
    if (best.length < 3 && minLength <= 2) {
        for (std::size_t d = 9; d <= 64 && d <= pos && d <= window; ++d)
            consider(pos - d);
    }
    return best;
}

} // namespace lzhtest
