#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace unlha::cli {

// The members' bytes of every archive of a job, for one progress line over all of them.
// Archives that cannot be read count nothing (their errors come when they are worked on);
// so does standard input, which can be read only once.
std::uint64_t JobBytes(const std::vector<std::string>& archives);

} // namespace unlha::cli
