#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellum::platform {

// An absolute DOS path taken apart: drive letter (upper case) and its components.
struct DosPath {
    char drive = 0;
    std::vector<std::string> parts;

    // "C:\" for the root, else "C:\A\B" (no trailing "\").
    std::string Text() const;
};

// True when a native file name can be shown as a DOS name: no "\", no control character.
bool IsDosName(std::string_view name);

// The DOS name of a native name: the name itself when it is UTF-8, else its bytes decoded as
// CP932, or byte for byte (Latin-1) where CP932 fails.
std::string DosNameOf(std::string_view native);

// ASCII case-insensitive comparison, the way DOS compares names.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Order of names in listings: case-insensitive first, then by bytes.
bool NameLess(std::string_view a, std::string_view b);

// Splits components at "\" and folds "." and ".." into `into`. Fails on "/" or NUL in a name
// and on ".." above the root.
bool AppendComponents(std::string_view text, std::vector<std::string>& into);

} // namespace vellum::platform
