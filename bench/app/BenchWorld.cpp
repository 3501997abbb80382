#include "BenchWorld.h"

#include "dosworld/DriveWorld.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vellum::bench {

BenchWorld::BenchWorld()
    : root_(fs::temp_directory_path() / ("vbbench." + std::to_string(getpid()))) {
    fs::remove_all(root_);
    for (const char* d : {"c", "config/vellumbox", "system", "runtime", "home"})
        fs::create_directories(root_ / d);
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
    setenv("VELLUM_SYSTEM_DIR", (root_ / "system").c_str(), 1);
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    std::ofstream(root_ / "config/vellumbox/drives.ini") << "[Drives]\nC=" << C().string() << "\n";
    fs::copy_file(fs::path(VB_BUILD_TREE) / "lib/vellumbox/UNLHA.DLL", root_ / "system/UNLHA.DLL",
                  fs::copy_options::overwrite_existing);
    fs::current_path(C());
    platform::DriveWorld::Install(platform::DriveWorld::FromConfig());
}

BenchWorld::~BenchWorld() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(root_, ec);
}

} // namespace vellum::bench
