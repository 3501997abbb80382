// The real program on an X server of its own under openbox, started and ended as a user does.
#include "support/Shell.h"
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using vbtest::ShellQuote;

namespace {

using Keys = std::map<std::string, std::string>;

class WindowManagerTest : public testing::Test {
protected:
    // The window keys after each of `runs` starts, each ended with Alt+X.
    std::vector<Keys> Restarts(int runs) {
        const fs::path shots = fs::path(VB_BUILD_TREE) / "shots";
        fs::create_directories(shots);
        // From the source tree the test main names: __FILE__ may be relative (a package build).
        const std::string script =
            fs::path(std::getenv("VB_SOURCE_DIR")) / "tests/app/openbox-restarts.sh";
        const auto r = vbtest::RunShell(
            "cd " + ShellQuote(env.Drive('C').string()) + " && timeout -k 5 180 sh " +
            ShellQuote(script) + " " + ShellQuote(VB_BUILD_TREE "/bin/vellumbox") + " " +
            std::to_string(runs) + " " + ShellQuote(shots.string()) + " 2>&1");
        EXPECT_EQ(r.status, 0) << r.out;
        std::vector<Keys> out(runs);
        std::istringstream in(r.out);
        int run = 0;
        for (std::string key; in >> run >> key;) {
            const auto eq = key.find('=');
            if (run >= 1 && run <= runs && eq != std::string::npos)
                out[run - 1][key.substr(0, eq)] = key.substr(eq + 1);
        }
        return out;
    }
    void WriteSettings(const std::string& body) const {
        std::ofstream(env.ConfigDir() / "VELLUM.INI") << "[Vellumbox Win16]\n" << body;
    }

    vbtest::TestEnvironment env;
};

Keys Window(int left, int top, int width, int height) {
    return {{"Main_Left", std::to_string(left)},
            {"Main_Top", std::to_string(top)},
            {"Main_Width", std::to_string(width)},
            {"Main_Height", std::to_string(height)},
            {"Main_WindowState", "0"}};
}

int At(const Keys& k, const char* key) {
    return k.count(key) ? std::stoi(k.at(key)) : -1;
}

} // namespace

// An untouched window writes back exactly the values it started from, run after run.
TEST_F(WindowManagerTest, UntouchedWindowKeepsItsGeometry) {
    WriteSettings("Main_Left=1500\nMain_Top=750\nMain_Width=9000\nMain_Height=7500\n");
    for (const Keys& k : Restarts(2))
        EXPECT_EQ(k, Window(1500, 750, 9000, 7500));
    std::error_code ec;
    fs::remove(env.ConfigDir() / "VELLUM.INI", ec);
    const auto runs = Restarts(4); // a first start, then three restarts
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i], Window(100, 100, 6400, 6400)) << "run " << i + 1;
}

// Stored values that would put the window off the screen or make it too small are only the
// request: the window comes up on the screen, with room for its menu bar, and stays there.
TEST_F(WindowManagerTest, OffScreenOrTooSmallWindowComesBackOnTheScreen) {
    const int screenW = 1280 * 15, screenH = 1024 * 15; // twips at 96 dpi
    for (const char* stored : {"Main_Left=99999999\nMain_Height=2\n", "Main_Width=-100\n",
                               "Main_Left=-5000\nMain_Top=-5000\nMain_Width=1\n"}) {
        SCOPED_TRACE(stored);
        WriteSettings(stored);
        const auto runs = Restarts(2);
        const Keys& k = runs[0];
        EXPECT_GE(At(k, "Main_Left"), 0);
        EXPECT_GE(At(k, "Main_Top"), 0);
        EXPECT_LE(At(k, "Main_Left") + At(k, "Main_Width"), screenW);
        EXPECT_LE(At(k, "Main_Top") + At(k, "Main_Height"), screenH);
        EXPECT_GE(At(k, "Main_Width"), 4500); // the whole menu bar: eight items
        EXPECT_GE(At(k, "Main_Height"), 450); // caption and menu bar
        EXPECT_EQ(runs[1], k) << "the window stays where it came up";
    }
}
