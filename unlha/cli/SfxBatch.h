#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace unlha::cli {

// What every conversion of a bulk `s` shares.
struct SfxRequest {
    std::vector<std::string> archives;
    std::string outDir;
    std::vector<std::string> switches; // the library's
    std::string outputName;            // -o, for one archive
    unsigned jobs = 1;
};

// Told of each archive as it is done (in the calling process, in the order they finish):
// its index, the library's result code and one-line report.
using SfxDone = std::function<void(std::size_t index, std::int16_t code, const std::string&)>;

// Converts every archive, `jobs` at a time. More than one job runs in worker processes,
// each taking the next archive when it is free; a worker that dies reports its archive as
// failed and the others go on.
void RunSfxBatch(const SfxRequest& request, const SfxDone& done);

} // namespace unlha::cli
