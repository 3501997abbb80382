#include <gtest/gtest.h>

#include "StubFixtures.h"
#include "StubKinds.h"
#include "WineSession.h"
#include "support/TestHome.h"

namespace vbtest {
namespace {

namespace fs = std::filesystem;

// Runs `exe` under a fresh Xvfb and presses the default button (Enter) of each of its
// `boxes` message boxes, captioned with the program's file name, as they come up. Wine binds
// its desktop to the display its server starts with, so the server is restarted around it.
int PressThrough(const fs::path& exe, const std::vector<std::string>& args, int boxes) {
    WineSession::Get().Shutdown();
    std::string caption = exe.filename().string();
    std::string script = "wineserver -p\nwine " + Quote(exe.filename().string());
    for (const std::string& a : args)
        script += " " + Quote(a);
    script += " >/dev/null 2>&1 &\n"
              "pid=$!\nlast=\n"
              "for box in $(seq 1 " +
              std::to_string(boxes) +
              "); do\n"
              "  w=\n"
              "  for i in $(seq 1 300); do\n"
              "    w=$(xdotool search --name " +
              Quote("^" + caption + "$") +
              " 2>/dev/null | head -1)\n"
              "    [ -n \"$w\" ] && [ \"$w\" != \"$last\" ] && break\n"
              "    w=; sleep 0.2\n"
              "  done\n"
              "  [ -z \"$w\" ] && { wineserver -k; exit 90; }\n"
              "  sleep 0.3; xdotool windowfocus --sync $w key Return; last=$w\n"
              "done\n"
              "wait $pid\nrc=$?\nwineserver -k\nexit $rc\n";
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
        EXPECT_EQ(PressThrough(exe, {}, 3), 0);
        EXPECT_EQ(ReadTree(dir / "pack", {exe.filename().string()}), tree);
    }
}

} // namespace
} // namespace vbtest
