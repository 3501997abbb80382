#include "TestEnvironment.h"

#include "TestHome.h"
#include "dosworld/DriveWorld.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vbtest {
namespace {

int counter = 0;

} // namespace

TestEnvironment::TestEnvironment(std::map<char, std::string> drives, char workingDrive) {
    root_ = ProcessRoot() / ("env" + std::to_string(++counter));
    fs::remove_all(root_);
    fs::create_directories(root_ / "config" / "vellumbox");
    fs::create_directories(root_ / "system");
    fs::create_directories(root_ / "runtime");
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    fs::create_directories(root_ / "home");
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "VELLUM_SYSTEM_DIR"}) {
        const char* v = std::getenv(var);
        oldEnv_[var] = v ? v : "";
    }
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
    setenv("VELLUM_SYSTEM_DIR", (root_ / "system").c_str(), 1);

    std::ofstream ini(ConfigDir() / "drives.ini");
    ini << "[Drives]\n";
    for (const auto& [letter, name] : drives) {
        fs::path dir = name.empty() ? root_ / ("missing-" + std::string(1, letter)) : root_ / name;
        if (!name.empty())
            fs::create_directories(dir);
        drives_[letter] = dir;
        ini << letter << '=' << dir.string() << '\n';
    }
    ini.close();
    oldCwd_ = fs::current_path();
    if (drives_.count(workingDrive) && fs::is_directory(drives_[workingDrive]))
        fs::current_path(drives_[workingDrive]);
    Reinstall();
}

TestEnvironment::~TestEnvironment() {
    std::error_code ec;
    fs::current_path(oldCwd_, ec);
    for (const auto& [var, value] : oldEnv_)
        setenv(var.c_str(), value.c_str(), 1);
    vellum::platform::DriveWorld::Install(vellum::platform::DriveWorld::FromConfig());
    fs::remove_all(root_, ec);
}

fs::path TestEnvironment::Drive(char letter) const {
    return drives_.at(letter);
}

fs::path TestEnvironment::WriteFile(char letter, const std::string& relative,
                                    const std::string& content) {
    fs::path p = Drive(letter) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p;
}

fs::path TestEnvironment::MakeDir(char letter, const std::string& relative) {
    fs::path p = Drive(letter) / relative;
    fs::create_directories(p);
    return p;
}

void TestEnvironment::Reinstall() {
    vellum::platform::DriveWorld::Install(vellum::platform::DriveWorld::FromConfig());
}

} // namespace vbtest
