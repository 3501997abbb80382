#pragma once

#include "LzhBuilder.h"

#include <string>
#include <vector>

// Test-only: members with the names hostile or old tools write, for the name rules.
namespace lzhtest {

// A stored member whose path is raw bytes with any separators (0xFF, '\', '/'). Levels 0 and 1
// keep the whole path in the name field; levels 2 and 3 put everything up to the last 0xFF
// in the folder header (0x02) and the rest in the name header (0x01).
MemberSpec PathMember(int level, const std::string& path, const std::string& data);

// A level-0 member (from Member()) with the Unix area that Unix tools add after the CRC:
// 'U', a version byte, mtime, mode, uid and gid.
std::string WithUnixArea(const std::string& level0Member, unsigned mode,
                         std::uint32_t mtime = 0x5A000000);

// A symbolic link as Unix tools store it: a "-lhd-" member without data, mode 0120777, whose
// name field holds `nameField` ("link|target"). `folder` goes in the folder header (level 1
// and up). Level 0 gets the Unix area for the mode.
std::string SymlinkMember(int level, const std::string& nameField, const std::string& folder = "");

// Every string of up to `maxLength` characters of `alphabet`, shortest first, "" included.
std::vector<std::string> EveryName(const std::string& alphabet, std::size_t maxLength);

} // namespace lzhtest
