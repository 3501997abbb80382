#pragma once

#include "unlha/core/Header.h"

#include <optional>
#include <string>
#include <vector>

namespace unlha {

// A member header written anew at level 0, 1 or 2, for the data of `source` copied as it is.
// `components` is the path (CP932 bytes); directories get a trailing separator. Byte 19 is
// 0x20 at levels 1 and 2, as other readers require. Nothing when the name cannot be written
// at that level (too long; at levels 1 and 2, a name or folder field of more than
// core::Header::kNameMax bytes, the most the reader takes), when there is no component or one
// breaks the name rule (see core::MakeSafePath), or when the sizes do not fit 32 bits.
std::optional<std::string> WriteHeader(const core::Header& source,
                                       const std::vector<std::string>& components, int level);
// The same header appended to `out`; false, with `out` as it was, where WriteHeader gives
// nothing.
bool AppendHeader(const core::Header& source, const std::vector<std::string>& components, int level,
                  std::string& out);

} // namespace unlha
