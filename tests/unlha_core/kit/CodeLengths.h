#pragma once

#include <cstdint>
#include <vector>

namespace lzhtest {

// Huffman code lengths for the counts, none above `limit` (counts are halved until they fit).
// All zero for fewer than two used symbols.
std::vector<int> LimitedLengths(const std::vector<std::uint64_t>& counts, int limit);

// Flat complete code lengths for n symbols (n >= 2): k or k - 1 bits.
std::vector<int> FlatLengths(int n);

// Canonical codes: by length, then symbol order.
std::vector<std::uint32_t> CanonicalCodes(const std::vector<int>& lengths);

} // namespace lzhtest
