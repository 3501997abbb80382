// Ending the program from outside: SIGTERM, SIGHUP.
#include "MainFixture.h"

#include "app/OutsideShutdown.h"
#include "support/Shell.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <filesystem>

using namespace vellum;
using vbtest::ShellQuote;
namespace fs = std::filesystem;

namespace {

class OutsideShutdownTest : public apptest::MainFixture {};

} // namespace

// The real program, sent a signal once it is up, writes its settings on the way out.
TEST_F(OutsideShutdownTest, SignalsRunTheNormalShutdown) {
    env.MakeDir('C', "In");
    for (const char* sig : {"TERM", "HUP"}) {
        SCOPED_TRACE(sig);
        WriteSettings("Dir_In=C:\\IN\n");
        // Up means the signal is caught: its bit in SigCgt of /proc (TERM 15, HUP 1).
        const std::string mask = std::string(sig) == "TERM" ? "16384" : "1";
        const auto r = vbtest::RunShell(
            "cd " + ShellQuote(env.Drive('C').string()) + " && (QT_QPA_PLATFORM=offscreen " +
            ShellQuote(VB_BUILD_TREE "/bin/vellumbox") +
            " >/dev/null 2>&1 & pid=$!; for i in $(seq 1 200); do"
            " cgt=$(sed -n 's/^SigCgt:[[:space:]]*//p' /proc/$pid/status 2>/dev/null);"
            " [ -n \"$cgt\" ] && [ $((0x$cgt & " +
            mask + ")) -ne 0 ] && break; sleep 0.05; done; sleep 0.3; kill -" + sig +
            " $pid; timeout 20 tail --pid=$pid -f /dev/null; wait $pid; echo $?)");
        EXPECT_EQ(r.out, "0\n");
        auto keys = StoredKeys();
        EXPECT_EQ(keys["Main_Left"], "100");
        EXPECT_EQ(keys["Main_WindowState"], "0");
        EXPECT_EQ(keys["OldDir_In"], "C:\\In");
        EXPECT_EQ(keys.count("Font_Name"), 1u);
        fs::remove(env.ConfigDir() / "VELLUM.INI");
    }
}

// During a run the entry being converted finishes, the run stops, and the window closes.
TEST_F(OutsideShutdownTest, DuringARunTheCurrentEntryFinishesFirst) {
    env.WriteFile('C', "a.lzh");
    env.WriteFile('C', "b.lzh");
    env.WriteFile('C', "c.lzh");
    frmMain& w = Started("C:\\A.LZH C:\\B.LZH C:\\C.LZH");
    OutsideShutdown outside(w);
    QSignalSpy down(&w, &frmMain::shutDown);
    converter.during = [](int call) {
        if (call == 0)
            std::raise(SIGTERM);
    };
    w.btnVellum_Click(1);
    EXPECT_EQ(converter.seen.size(), 1u);
    EXPECT_EQ(down.count(), 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(StoredKeys().count("Main_Left"), 1u);
}

// A dialog that is open is put away first; its position keys are written as in any shutdown.
TEST_F(OutsideShutdownTest, AnOpenDialogIsPutAwayFirst) {
    frmMain& w = Started();
    OutsideShutdown outside(w);
    QSignalSpy down(&w, &frmMain::shutDown);
    QTimer::singleShot(0, [] { std::raise(SIGHUP); });
    w.mnuAbout_Click(); // returns once the signal has put the dialog away
    EXPECT_EQ(down.count(), 0);
    QTest::qWait(300);
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(StoredKeys().count("About_Left"), 1u);
}
