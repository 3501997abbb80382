#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unlha {

enum class StubKind { Dos, Win16, Win32 };

// What the switches of the `s` command select (the table is in unlha/README.md).
struct SfxOptions {
    StubKind kind = StubKind::Dos;
    bool replaceOutput = false;  // -jyo
    bool keepFolders = true;     // -x1 / -x0
    bool keepDirectories = true; // -y1 / -y0
    int headerLevel = 1;         // -gm0, -gm1, -gm2
    bool leaveOut = false;       // -gu0 (true) / -gu1 (false)
};

// Applies the switches in order. False, with the offending switch in `bad`, for an unknown
// switch, a bad value, or both Windows kinds at once.
bool ApplySwitches(const std::vector<std::string>& switches, SfxOptions& options, std::string& bad);

} // namespace unlha
