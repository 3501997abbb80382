#include "TestHome.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>

namespace vbtest {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

void RemoveRoot() {
    std::error_code ec;
    if (!Root().empty())
        std::filesystem::remove_all(Root(), ec);
}

} // namespace

void IsolateProcess() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vbtest-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        std::abort();
    Root() = tmpl;
    auto make = [](const char* var, const char* sub) {
        auto dir = Root() / sub;
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        setenv(var, dir.c_str(), 1);
    };
    make("HOME", "home");
    make("XDG_CONFIG_HOME", "config");
    make("XDG_RUNTIME_DIR", "runtime");
    make("VELLUM_SYSTEM_DIR", "system");
    make("TMPDIR", "tmp");
    setenv("VB_BUILD_DIR", VB_BUILD_DIR, 0);
    setenv("VB_SOURCE_DIR", VB_SOURCE_DIR, 0);
    std::atexit(RemoveRoot);
}

std::filesystem::path ProcessRoot() {
    return Root();
}

std::filesystem::path NewDir(const std::string& group, const std::string& name) {
    static std::atomic<int> n{0};
    std::filesystem::path p = Root() / group / (name + "-" + std::to_string(++n));
    std::filesystem::create_directories(p);
    return p;
}

} // namespace vbtest
