// make install into a DESTDIR, then make uninstall: every file install put there goes, and
// nothing else does.
#include "support/Shell.h"
#include "support/TestHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using vbtest::RunShell;
using vbtest::ShellQuote;

namespace {

std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// The Makefile's own target, on the build tree as it is (-o build: nothing is rebuilt).
vbtest::ShellResult Make(const std::string& target, const fs::path& dest, const fs::path& list) {
    return RunShell("make -s -C " + ShellQuote(Env("VB_SOURCE_DIR", "")) + " -o build " + target +
                    " BUILD=" + ShellQuote(Env("VB_BUILD_DIR", VB_BINARY_DIR)) +
                    " PREFIX=/usr DESTDIR=" + ShellQuote(dest.string()) +
                    " INSTALLED=" + ShellQuote(list.string()) + " 2>&1");
}

std::vector<fs::path> Lines(const fs::path& file) {
    std::vector<fs::path> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.emplace_back(line);
    return lines;
}

} // namespace

TEST(MakeUninstall, RemovesWhatInstallPutInPlaceAndNothingElse) {
    if (!fs::exists(fs::path(Env("VB_BUILD_DIR", VB_BINARY_DIR)) / "bin/vellumbox"))
        GTEST_SKIP() << "the program is not built yet";
    const fs::path root = vbtest::ProcessRoot() / "uninstall";
    const fs::path dest = root / "dest";
    const fs::path list = root / "installed.txt";
    // Files of others in the folders the program shares with them.
    const std::vector<fs::path> others = {dest / "usr/share/applications/other.desktop",
                                          dest / "usr/share/icons/hicolor/48x48/apps/other.png",
                                          dest / "usr/bin/other",
                                          dest / "usr/share/man/man1/other.1"};
    for (const auto& f : others) {
        fs::create_directories(f.parent_path());
        std::ofstream(f) << "other\n";
    }

    const auto install = Make("install", dest, list);
    ASSERT_EQ(install.status, 0) << install.out;
    const auto installed = Lines(list);
    ASSERT_GE(installed.size(), 15u);
    for (const auto& f : installed) {
        SCOPED_TRACE(f.string());
        EXPECT_EQ(f.string().rfind(dest.string() + "/usr/", 0), 0u);
        EXPECT_TRUE(fs::is_regular_file(f));
    }
    EXPECT_TRUE(fs::exists(dest / "usr/lib/vellumbox/UNLHA.DLL"));

    const auto uninstall = Make("uninstall", dest, list);
    ASSERT_EQ(uninstall.status, 0) << uninstall.out;
    for (const auto& f : installed)
        EXPECT_FALSE(fs::exists(f)) << f;
    for (const auto& f : others)
        EXPECT_TRUE(fs::exists(f)) << f;
    // The program's own folders go once empty; the shared ones stay.
    EXPECT_FALSE(fs::exists(dest / "usr/lib/vellumbox"));
    EXPECT_FALSE(fs::exists(dest / "usr/share/vellumbox"));
    EXPECT_TRUE(fs::is_directory(dest / "usr/share/icons/hicolor/256x256/apps"));
    EXPECT_FALSE(fs::exists(list));

    // A second uninstall has nothing to go by, and says so.
    const auto again = Make("uninstall", dest, list);
    EXPECT_NE(again.status, 0);
    EXPECT_NE(again.out.find("nothing to uninstall"), std::string::npos) << again.out;
}
