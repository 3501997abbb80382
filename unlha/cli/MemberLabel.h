#pragma once

#include "unlha/core/Header.h"

#include <string>

namespace unlha::cli {

// The name a listing shows: what extraction writes (CP932 decoded, control characters
// replaced, unsafe parts dropped), with a note when the stored name said more.
std::string MemberLabel(const core::Header& header);

} // namespace unlha::cli
