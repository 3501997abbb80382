#pragma once

#include <string_view>

namespace vellum::platform {

// DOS wildcard match without regard to case: "*" any run, "?" one character; "*.*" matches
// every name. `patterns` may hold several patterns separated by ";".
bool WildcardMatch(std::string_view name, std::string_view patterns);

} // namespace vellum::platform
