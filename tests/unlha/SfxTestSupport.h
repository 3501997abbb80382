#pragma once

#include "LibFixture.h"

#include <string>

namespace unlhatest {

// Members the DOS stub does not extract (-lh2-, -lh3-: nothing here does) next to one it does.
std::string MixedMethodArchive();
// The bytes after the stub of a self-extractor made for `kind` (0 DOS, 1 Win16, 2 Win32).
std::string ArchivePart(const fs::path& exe, int kind);
bool HaveStub(int kind);
// Regular files in a folder (names).
std::vector<std::string> FilesIn(const fs::path& dir);

} // namespace unlhatest
