#include "runlog/LogLines.h"

#include "common/PathText.h"

namespace vellum::runlog::lines {

std::string Header(std::string_view entry) {
    return "[ " + Path_Short(entry) + " ]";
}

std::string Skipped(std::int16_t count) {
    std::string sign = count < 0 ? "-" : " ";
    int magnitude = count < 0 ? -static_cast<int>(count) : count;
    return std::string(SkippedBefore) + sign + std::to_string(magnitude) +
           std::string(SkippedAfter);
}

} // namespace vellum::runlog::lines
