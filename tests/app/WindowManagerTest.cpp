// The real program on an X server of its own under openbox, started and ended as a user does.
#include "support/Shell.h"
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using vbtest::ShellQuote;

namespace {

using Keys = std::map<std::string, std::string>;

class WindowManagerTest : public testing::Test {
protected:
    // The window keys after each of `runs` starts, each ended with Alt+X; endedMs gets how
    // long each run took to end after Alt+X. Each run is given the program's arguments, the
    // user's actions before Alt+X (shell commands of openbox-restarts.sh) and the keys to read
    // back (a grep pattern).
    std::vector<Keys> Restarts(int runs, const std::string& arguments = "",
                               const std::string& actions = "",
                               const std::string& keys = "^Main_") {
        const fs::path shots = fs::path(VB_BUILD_TREE) / "shots";
        fs::create_directories(shots);
        // From the source tree the test main names: __FILE__ may be relative (a package build).
        const std::string script =
            fs::path(std::getenv("VB_SOURCE_DIR")) / "tests/app/openbox-restarts.sh";
        const auto r = vbtest::RunShell(
            "cd " + ShellQuote(env.Drive('C').string()) + " && VB_ARGS=" + ShellQuote(arguments) +
            " VB_ACTIONS=" + ShellQuote(actions) + " VB_KEYS=" + ShellQuote(keys) +
            " timeout -k 5 180 sh " + ShellQuote(script) + " " +
            ShellQuote(VB_BUILD_TREE "/bin/vellumbox") + " " + std::to_string(runs) + " " +
            ShellQuote(shots.string()) + " 2>&1");
        EXPECT_EQ(r.status, 0) << r.out;
        std::vector<Keys> out(runs);
        endedMs.assign(runs, -1);
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            int run = 0;
            std::string key;
            if (!(words >> run >> key))
                continue; // a tool's message
            const auto eq = key.find('=');
            if (run < 1 || run > runs || eq == std::string::npos)
                continue;
            if (key.rfind("@ended_ms=", 0) == 0)
                endedMs[run - 1] = std::stoi(key.substr(eq + 1));
            else
                out[run - 1][key.substr(0, eq)] = key.substr(eq + 1);
        }
        return out;
    }
    void WriteSettings(const std::string& body) const {
        std::ofstream(env.ConfigDir() / "VELLUM.INI") << "[Vellumbox Win16]\n" << body;
    }

    vbtest::TestEnvironment env;
    std::vector<int> endedMs;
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

// `vellumbox C:\F.LZH C:\A.LZH` where F.LZH is a named pipe: the start goes on at once, the
// window answers Alt+X, and the stored geometry is the one it started from.
TEST_F(WindowManagerTest, NamedPipeOnTheCommandLineDoesNotHoldTheStart) {
    WriteSettings("Main_Left=1500\nMain_Top=750\nMain_Width=9000\nMain_Height=7500\n");
    ASSERT_EQ(mkfifo((env.Drive('C') / "F.LZH").c_str(), 0600), 0);
    env.WriteFile('C', "A.LZH");
    const auto runs = Restarts(1, "C:\\F.LZH C:\\A.LZH");
    EXPECT_EQ(runs[0], Window(1500, 750, 9000, 7500));
    EXPECT_GE(endedMs[0], 0) << "the window did not end on Alt+X";
    RecordProperty("ended_ms", endedMs[0]);
}

// Both dialogs opened and dismissed in every run, then discarded at exit: the place and size
// they write back are the ones they were given, run after run.
TEST_F(WindowManagerTest, DialogsKeepTheirPlaceAndSize) {
    const char* stored = "Default_Left=1500\nDefault_Top=1200\nDefault_Width=5000\n"
                         "Default_Height=5000\nMkdir_Left=1800\nMkdir_Top=1500\nMkdir_Width=4000\n";
    WriteSettings(stored);
    const Keys want = {{"Default_Left", "1500"},  {"Default_Top", "1200"},
                       {"Default_Width", "5000"}, {"Default_Height", "5000"},
                       {"Mkdir_Left", "1800"},    {"Mkdir_Top", "1500"},
                       {"Mkdir_Width", "4000"}};
    const std::string actions =
        "xdotool windowactivate --sync $w key alt+d; d=$(await_window '^Default$'); sleep 1;"
        "shot openbox-default-run$run; xdotool key Escape; sleep 0.3;"
        "xdotool windowactivate --sync $w key alt+k; d=$(await_window '^Mkdir$'); sleep 1;"
        "shot openbox-mkdir-run$run; xdotool key Escape; sleep 0.3";
    const auto runs = Restarts(3, "", actions, "^\\(Default\\|Mkdir\\)_");
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i], want) << "run " << i + 1;
}

// Started minimized and restored by the user only after the window manager had long framed
// it: the frame, not the client, goes to the stored place, and exactly that is written back.
TEST_F(WindowManagerTest, WindowRestoredLateFromMinimizedTakesItsPlace) {
    WriteSettings("Main_WindowState=1\n");
    setenv("VB_MINIMIZED", "1", 1);
    const auto runs = Restarts(1, "",
                               "sleep 6; xdotool windowactivate --sync $w; sleep 1;"
                               "shot openbox-restored-late");
    unsetenv("VB_MINIMIZED");
    EXPECT_EQ(runs[0], Window(100, 100, 6400, 6400));
}

// Stored maximized with a normal geometry as large as the screen: restored by the user (a
// double click on the title bar), the whole window lies on the screen, as it was stored.
TEST_F(WindowManagerTest, WindowRestoredFromMaximizedLiesOnTheScreen) {
    WriteSettings("Main_Left=0\nMain_Top=0\nMain_Width=19200\nMain_Height=15360\n"
                  "Main_WindowState=2\n");
    const auto runs = Restarts(1, "",
                               "shot openbox-maximized; xdotool mousemove 640 8 click --repeat 2 1;"
                               "sleep 1.5; shot openbox-unmaximized");
    const Keys& k = runs[0];
    EXPECT_EQ(At(k, "Main_WindowState"), 0) << "not restored";
    EXPECT_GE(At(k, "Main_Left"), 0);
    EXPECT_GE(At(k, "Main_Top"), 0);
    EXPECT_LE(At(k, "Main_Left") + At(k, "Main_Width"), 1280 * 15);
    EXPECT_LE(At(k, "Main_Top") + At(k, "Main_Height"), 1024 * 15);
    EXPECT_EQ(k, Window(0, 0, 19200, 15360));
}

// A font change discards the dialogs within the run: the Default dialog writes its place and
// size as it goes and the next one takes exactly them. In the font dialog, bold is picked for
// the default face with the keyboard (Tab to the styles, one down, Enter), and stored.
TEST_F(WindowManagerTest, FontChangeKeepsTheDialogsPlaceAndStoresBold) {
    WriteSettings("Default_Left=1500\nDefault_Top=1200\nDefault_Width=5000\nDefault_Height=5000\n");
    const std::string actions =
        "xdotool windowactivate --sync $w key alt+d; d=$(await_window '^Default$'); sleep 1;"
        "xdotool key Escape; sleep 0.3;"
        "xdotool windowactivate --sync $w key alt+t; d=$(await_window '^フォント$'); sleep 1;"
        "shot openbox-font; xdotool key Tab Down; sleep 0.3; shot openbox-font-bold;"
        "xdotool key Return; d=$(await_window '^Vellumbox$'); sleep 0.5;"
        "shot openbox-font-message; xdotool key Return; sleep 0.3;"
        "xdotool windowactivate --sync $w key alt+d; d=$(await_window '^Default$'); sleep 1;"
        "shot openbox-default-bold; xdotool key Escape; sleep 0.3";
    const auto runs =
        Restarts(1, "", actions, "^\\(Default\\|Font_Size\\|Font_Bold\\|Font_Italic\\)");
    const Keys want = {{"Default_Left", "1500"},  {"Default_Top", "1200"},
                       {"Default_Width", "5000"}, {"Default_Height", "5000"},
                       {"Font_Size", "10"},       {"Font_Bold", "True"},
                       {"Font_Italic", "False"}};
    EXPECT_EQ(runs[0], want);
}
