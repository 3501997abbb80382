#pragma once

#include <string>
#include <string_view>

namespace unlha::cli {

// Text safe to put on a terminal: C0, DEL and C1 controls (C1 as UTF-8 is C2 80..C2 9F)
// become '_', as in member names.
void ReplaceControls(std::string& text);
std::string Shown(std::string_view text);

} // namespace unlha::cli
