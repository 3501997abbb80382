#pragma once

#include "unlha/core/Header.h"

#include <string>
#include <vector>

namespace unlha {

// A member's safe relative path (see core::MakeSafePath) as components. `Cp932` gives the
// bytes as the archive holds them (UTF-16 names turned into CP932); `Utf8` gives the text,
// CP932 decoded, with Latin-1 as the fallback. Empty when nothing safe is left of the name.
std::vector<std::string> MemberComponentsCp932(const core::Header& header);
std::vector<std::string> MemberComponentsUtf8(const core::Header& header);

// Utf8 components joined with '/'.
std::string MemberDisplayName(const core::Header& header);

} // namespace unlha
