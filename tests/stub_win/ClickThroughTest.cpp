#include <gtest/gtest.h>

#include "StubFixtures.h"
#include "StubKinds.h"
#include "WineSession.h"
#include "support/TestHome.h"

namespace vbtest {
namespace {

namespace fs = std::filesystem;

// xdotool actions on the focused box `$w`.
std::string Key(const std::string& key) {
    return "xdotool windowfocus --sync $w key " + key;
}
std::string TypeThenEnter(const std::string& text) {
    return "xdotool windowfocus --sync $w type " + Quote(text) +
           " && sleep 0.3 && xdotool key Return";
}

// Runs `exe` under a fresh Xvfb and, for each of `steps`, waits for the next window captioned
// with the program's file name and acts on it. Wine binds its desktop to the display its server
// starts with, so the server is restarted around it.
int PressThrough(const fs::path& exe, const std::vector<std::string>& steps) {
    WineSession::Get().Shutdown();
    std::string caption = exe.filename().string();
    std::string script =
        "wineserver -p\nwine " + Quote(caption) +
        " >/dev/null 2>&1 &\n"
        "pid=$!\nlast=\n"
        "next() {\n"
        "  for i in $(seq 1 300); do\n"
        "    w=$(xdotool search --name " +
        Quote("^" + caption + "$") +
        " 2>/dev/null | head -1)\n"
        "    [ -n \"$w\" ] && [ \"$w\" != \"$last\" ] && { last=$w; sleep 0.3; return 0; }\n"
        "    sleep 0.2\n"
        "  done\n"
        "  wineserver -k; exit 90\n"
        "}\n";
    for (const std::string& step : steps)
        script += "next\n" + step + "\n";
    script += "wait $pid\nrc=$?\nwineserver -k\nexit $rc\n";
    fs::path file = exe.parent_path() / "press.sh";
    WriteBytes(file, script);
    std::string out;
    int rc = Shell("cd " + Quote(exe.parent_path().string()) +
                       " && timeout 120 xvfb-run -a -s '-screen 0 1024x768x24' sh press.sh",
                   &out);
    fs::remove(file);
    return rc;
}

// The typical run: the user answers the question box, agrees to replace a file that is there
// already, and acknowledges the closing box.
TEST(WindowsStubs, UserPressesThroughTheMessageBoxes) {
    Tree tree{{"HELLO.TXT", "hello\r\n"}, {"SUB/DATA.TXT", std::string(50, 'd')}};
    for (const StubKind& kind : WindowsStubKinds()) {
        SCOPED_TRACE(kind.name);
        fs::path dir = ProcessRoot() / "click" / kind.name;
        WriteTree(dir / "src", tree);
        fs::path exe = dir / "pack" / (std::string(kind.name) + "SFX.EXE");
        WriteBytes(exe, ImageBytes(kind.image()) + JlhaArchive(dir / "src", 1, 5));
        WriteBytes(dir / "pack" / "HELLO.TXT", "older\r\n");
        EXPECT_EQ(PressThrough(exe, {Key("Return"), Key("Return"), Key("Return")}), 0);
        EXPECT_EQ(ReadTree(dir / "pack", {exe.filename().string()}), tree);
    }
}

// The 32-bit stub's "No" leads to its folder choice, where a new folder is typed.
TEST(Win32Stub, UserTypesAnotherFolder) {
    Tree tree{{"HELLO.TXT", "hello\r\n"}, {"SUB/データ.TXT", std::string(50, 'd')}};
    fs::path dir = ProcessRoot() / "click" / "folder";
    WriteTree(dir / "src", tree);
    fs::path exe = dir / "pack" / "CHOOSE.EXE";
    WriteBytes(exe, ImageBytes(unlha::stubs::Win32Stub()) + JlhaArchive(dir / "src", 1, 5));
    fs::path target = dir / "pack" / "chosen folder";
    EXPECT_EQ(PressThrough(exe, {Key("n"), TypeThenEnter(WineSession::WindowsPath(target)),
                                 Key("Return"), Key("Return")}),
              0);
    EXPECT_EQ(ReadTree(target), tree);
    Tree all;
    all["CHOOSE.EXE"] = ReadBytes(exe);
    for (const auto& [name, bytes] : tree)
        all["chosen folder/" + name] = bytes;
    EXPECT_EQ(ReadTree(dir / "pack"), all);
}

} // namespace
} // namespace vbtest
