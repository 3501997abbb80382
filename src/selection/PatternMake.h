#pragma once

#include "settings/AppSettings.h"

#include <string>

namespace vellum::selection {

// Matches no archive: the file list shows nothing when no archive kind is active.
inline constexpr const char* kNoArchivePattern = "abcdzyxw.___";

// The pattern of the source file list, from the kinds and extensions switched on and the
// libraries found.
std::string Pattern_Make(const AppSettings& settings);

} // namespace vellum::selection
