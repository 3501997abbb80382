#pragma once

#include "unlha/core/Header.h"

#include <string>

namespace unlha::cli {

// The name a listing shows: as stored (CP932 decoded, separators as '/', control characters
// replaced), followed by what extraction writes instead when that differs.
std::string MemberLabel(const core::Header& header);

// The name as stored, for display.
std::string StoredName(const core::Header& header);

} // namespace unlha::cli
