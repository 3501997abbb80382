#pragma once

#include "LzhBuilder.h"

#include <string>
#include <vector>

// Test-only: stored members whose names try to leave the extraction folder or to make a
// component that is empty, "." or "..": 0xFF, '\' and '/' in every place, CP932 characters
// whose second byte is 0x5C, a drive after 0xFF, ".." 0xFF "..". Each member holds its own
// label ("H1".."H12") as data, so that a test can tell where it landed.
namespace lzhtest {

struct HostileMember {
    std::string label;
    MemberSpec member;
};

std::vector<HostileMember> HostileMembers();

// The hostile members followed by a plain "LAST.TXT" (data "last"), as an archive.
std::string HostileArchive();

} // namespace lzhtest
