#include "dosworld/ConfigFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vellum::platform {

std::string ConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/')
        return std::string(xdg) + "/vellumbox";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config/vellumbox";
}

std::string SystemFolder() {
    const char* env = std::getenv("VELLUM_SYSTEM_DIR");
    if (env && *env)
        return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return (exe.parent_path().parent_path() / "lib" / "vellumbox").string();
}

} // namespace vellum::platform
