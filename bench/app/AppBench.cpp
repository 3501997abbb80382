// Figures of the main window, each ours against a peer in interleaved pairs: start-up to a
// visible window, add all, and a batch run. Prints one ROW line per figure on stdout (see
// Paired.h) and readable lines on stderr; asserts nothing, but fails when a timed thing did
// not do its work. VB_BENCH_PAIRS sets the number of pairs (10); VB_BENCH_ONLY=startup, add or
// batch runs one figure, and VB_BENCH_ONLY=window only the window's own share of a batch.
#include "BenchWorld.h"
#include "Paired.h"
#include "StartupFigure.h"
#include "WindowFigures.h"
#include "app/HeapReuse.h"
#include "app/frmMain.h"
#include "platform/qt/FontSettings.h"
#include "platform/qt/QtClipboardService.h"
#include "platform/qt/QtFontService.h"
#include "platform/qt/QtSaveFileService.h"
#include "platform/qt/QtUiService.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace vellum;

int main(int argc, char** argv) {
    app::KeepFreedHeap(); // as the program starts
    const int pairs = std::max(10, bench::EnvInt("VB_BENCH_PAIRS", 10));
    const char* only = std::getenv("VB_BENCH_ONLY");
    auto wanted = [&](const char* figure) { return !only || std::string(only) == figure; };
    bench::BenchWorld world;
    if (wanted("startup"))
        bench::StartupFigure(std::filesystem::canonical("/proc/self/exe").parent_path(),
                             world.Root(), pairs);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    bench::Silent silent;
    platform::QtFontService fonts;
    platform::QtClipboardService clipboard;
    platform::QtSaveFileService save;
    platform::QtUiService ui;
    frmMain window({silent, silent, fonts, clipboard, save, ui}, "");
    if (!window.Start())
        bench::Fail("the main window did not start");
    if (wanted("add"))
        bench::AddAllFigure(window, silent, pairs);
    if (wanted("batch"))
        bench::BatchFigure(world, window, pairs);
    if (only && std::string(only) == "window")
        std::fprintf(stderr,
                     "  (the window alone, a step that only logs: %.3f ms per entry, best of %d)\n",
                     bench::WindowAloneMsPerEntry(pairs), pairs);
    window.close();
    return 0;
}
