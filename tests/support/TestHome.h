#pragma once

#include <filesystem>
#include <string>

namespace vbtest {

// Points HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR, TMPDIR and VELLUM_SYSTEM_DIR of this process at
// a fresh temporary folder, so that no test ever reaches the real home directory. Also sets
// VB_BUILD_DIR and VB_SOURCE_DIR (the build and source trees) unless they are set already.
// Called by the test mains before any test runs; the folder is removed at exit.
void IsolateProcess();

// The temporary root made by IsolateProcess().
std::filesystem::path ProcessRoot();

// A new empty folder ProcessRoot()/group/name-N, N counting up within this process.
std::filesystem::path NewDir(const std::string& group, const std::string& name);

} // namespace vbtest
