#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "unlha/stubs/StubImage.h"

namespace vbtest {

struct StubKind {
    const char* name;
    unlha::stubs::StubImage (*image)();
    bool win32; // wine passes exit codes on for Win32 programs only
};

// The Win32 stub, and the Win16 stub when the build has one.
std::vector<StubKind> WindowsStubKinds();

// A fresh, empty folder below the test's temporary root.
std::filesystem::path NewFolder(const std::string& name);

// The environment (see WineSession::Run) of a Japanese locale made by localedef below the
// test's temporary root, under which wine uses code page 932.
std::string JapaneseLocale();

// Writes stub + archive as `folder`/SFX.EXE and runs it there with /S, so that it extracts
// into `folder`, with `environment` (see WineSession::Run). Returns the exit code.
int ExtractInPlace(const StubKind& kind, const std::filesystem::path& folder,
                   const std::string& archive, const std::string& environment = {});

} // namespace vbtest
