#include "unlha/cli/Messages.h"

#include "unlha/archive/ResultCode.h"
#include "unlha/cli/Progress.h"
#include "unlha/cli/ShownText.h"

#include <cstdio>

namespace unlha::cli {

std::string HexCode(std::int16_t code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(code) & 0xFFFF);
    return buf;
}

void SayError(const std::string& name, const std::string& reason) {
    Progress::ClearLine();
    std::fprintf(stderr, "unlha: %s: %s\n", Shown(name).c_str(), Shown(reason).c_str());
}

std::string CodeText(std::int16_t code, const std::string& detail) {
    std::string reason = ResultText(code);
    if (!detail.empty())
        reason += ": " + detail;
    return reason + " (" + HexCode(code) + ")";
}

void SayCode(const std::string& name, std::int16_t code, const std::string& detail) {
    SayError(name, CodeText(code, detail));
}

int SayUsageError(const std::string& reason) {
    std::fprintf(stderr, "unlha: %s\nTry 'unlha --help' for the usage.\n", Shown(reason).c_str());
    return kExitUsage;
}

} // namespace unlha::cli
