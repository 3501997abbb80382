#pragma once

#include "unlha/core/Header.h"

#include <optional>
#include <string>
#include <vector>

namespace unlha {

// A member's safe relative path (see core::MakeSafePath) as components. `Cp932` gives the
// bytes as the archive holds them (UTF-16 names turned into CP932); `Utf8` gives the text,
// CP932 decoded, with Latin-1 as the fallback, and C0 and C1 controls, '/' and '\' as '_'.
// Either list is checked by the core's rule again after its conversion, so no component is
// empty, ".", "..", or starts at a drive. Empty when nothing safe is left of the name.
std::vector<std::string> MemberComponentsCp932(const core::Header& header);
std::vector<std::string> MemberComponentsUtf8(const core::Header& header);

// The Utf8 components joined with '/' into `out` (replacing what it held); empty when nothing
// is left. A folder and name of printable ASCII without a drive take a short way with the
// same result; `out` keeps its room between calls.
void MemberPathUtf8(const core::Header& header, std::string& out);
// MemberComponentsUtf8 and MemberComponentsCp932 into `out`, by the same short way, reusing the
// room of its strings.
void MemberPartsUtf8(const core::Header& header, std::vector<std::string>& out);
void MemberPartsCp932(const core::Header& header, std::vector<std::string>& out);

// A member whose name or folder did not fit the header (core::Header::pathTooLong): what it is
// called, and why it is refused.
inline constexpr const char* kPathTooLongName = "(path too long)";
inline constexpr const char* kPathTooLongWhy = "name or folder longer than 4096 bytes";

// Utf8 components joined with '/'; "." for a folder entry that names the destination itself,
// "(no name)" for anything else with no usable name, kPathTooLongName for a path too long; a
// symbolic link as "link -> target".
std::string MemberDisplayName(const core::Header& header);
// What member patterns are matched against: MemberDisplayName without a link's target.
std::string MemberPatternPath(const core::Header& header);

// A symbolic link member as Unix tools store it: the folder and name hold "link|target".
struct MemberLink {
    std::vector<std::string> link; // Utf8 components, as MemberComponentsUtf8
    std::string target;            // as the archive gives it (UTF-8)
    // The target resolved from the link's own folder, "."-free with any ".." first, or
    // nothing when it is absolute, empty or climbs out of the destination, or no link is left.
    std::optional<std::string> inside;
};
// Nothing when the header is no symbolic link or holds no "|target".
std::optional<MemberLink> ReadMemberLink(const core::Header& header);

} // namespace unlha
