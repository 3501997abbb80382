// Figures for the main window: start-up to a visible window, add-all of 1000 files from a
// folder of 5000, and a batch of 1000 small archives through the window against the same
// library calls in a plain loop, in several rounds (the best, the median and the spread are
// shown, since the machine may be busy). Prints figures; asserts nothing.
#include "app/frmMain.h"
#include "platform/DriveWorld.h"
#include "platform/qt/ExtendedListBox.h"
#include "platform/qt/FolderList.h"
#include "platform/qt/FontSettings.h"
#include "platform/qt/QtClipboardService.h"
#include "platform/qt/QtFontService.h"
#include "platform/qt/QtSaveFileService.h"
#include "platform/qt/QtUiService.h"
#include "runlog/RunLog.h"
#include "selection/WorkQueue.h"
#include "sfx/DllCheck.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace vellum;

namespace {

struct Silent : platform::MessageService, platform::HelpService {
    int shown = 0;
    void Show(const std::string&) override { ++shown; }
    bool AskYesNo(const std::string&) override { return false; }
    void ShowContents(const std::string&) override {}
    void ShowContext(const std::string&, int) override {}
};

double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// One figure: wall and CPU seconds of each round.
struct Figure {
    std::vector<double> wall, cpu;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Best(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

double Spread(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end()) - Best(v);
}

template <typename Body> void Measure(Figure& f, Body&& body) {
    auto a = Clock::now();
    double cpu = CpuNow();
    body();
    f.wall.push_back(Seconds(a, Clock::now()));
    f.cpu.push_back(CpuNow() - cpu);
}

void Report(const char* what, const Figure& f) {
    std::printf("  %-44s best %.3f s, median %.3f s, spread %.3f s (CPU best %.3f s); rounds", what,
                Best(f.wall), Median(f.wall), Spread(f.wall), Best(f.cpu));
    for (double v : f.wall)
        std::printf(" %.3f", v);
    std::printf("\n");
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// A private world: drive C: is a temporary folder, settings and system folder beside it.
fs::path MakeWorld() {
    fs::path root = fs::temp_directory_path() / ("vbbench." + std::to_string(getpid()));
    fs::remove_all(root);
    for (const char* d : {"c", "config/vellumbox", "system", "runtime", "home"})
        fs::create_directories(root / d);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("VELLUM_SYSTEM_DIR", (root / "system").c_str(), 1);
    fs::permissions(root / "runtime", fs::perms::owner_all);
    std::ofstream(root / "config/vellumbox/drives.ini")
        << "[Drives]\nC=" << (root / "c").string() << "\n";
    fs::current_path(root / "c");
    platform::DriveWorld::Install(platform::DriveWorld::FromConfig());
    return root;
}

struct Services {
    Silent silent;
    platform::QtFontService fonts;
    platform::QtClipboardService clipboard;
    platform::QtSaveFileService save;
    platform::QtUiService ui;
    MainServices Get() { return {silent, silent, fonts, clipboard, save, ui, nullptr}; }
};

// Child mode: start the program's window and report when it is on screen.
int StartOnly(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    Services s;
    frmMain w(s.Get(), "");
    w.Start();
    QCoreApplication::processEvents();
    std::printf("visible=%d\n", w.isVisible() ? 1 : 0);
    return 0;
}

double StartupSeconds(const char* self) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        auto t0 = Clock::now();
        pid_t pid = fork();
        if (pid == 0) {
            execl(self, self, "--start-only", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        best = std::min(best, Seconds(t0, Clock::now()));
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    fs::path root = MakeWorld();
    if (argc > 1 && std::string(argv[1]) == "--start-only")
        return StartOnly(argc, argv);

    const fs::path dll = fs::path(VB_BUILD_TREE) / "lib/vellumbox/UNLHA.DLL";
    fs::copy_file(dll, root / "system/UNLHA.DLL", fs::copy_options::overwrite_existing);

    // VB_BENCH_ENTRIES and VB_BENCH_ROUNDS make a smaller run (for a profiler);
    // VB_BENCH_BATCH_ONLY leaves out the start-up figure.
    const int entries = std::min(1000, EnvInt("VB_BENCH_ENTRIES", 1000));
    const int rounds = EnvInt("VB_BENCH_ROUNDS", 5);
    if (!std::getenv("VB_BENCH_BATCH_ONLY"))
        std::printf("start-up to a visible window (process, best of 5): %.3f s\n",
                    StartupSeconds(argv[0]));

    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();

    // 5000 files, 1000 of them archives.
    fs::create_directories(root / "c/many");
    for (int i = 0; i < 5000; ++i) {
        std::string name =
            (i % 5 == 0 ? "A" : "T") + std::to_string(i) + (i % 5 == 0 ? ".LZH" : ".TXT");
        std::ofstream(root / "c/many" / name) << "x";
    }
    // 1000 small archives for the batch.
    fs::create_directories(root / "c/src");
    std::ofstream(root / "c/src/HELLO.TXT") << "Hello from Vellumbox\r\n";
    std::string cmd = "cd '" + (root / "c/src").string() + "' && jlha a '" +
                      (root / "c/one.lzh").string() + "' HELLO.TXT > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "jlha failed\n");
        return 1;
    }
    for (const char* dir : {"batch", "loop", "out1", "out2"})
        fs::create_directories(root / "c" / dir);
    for (int i = 0; i < entries; ++i) {
        fs::copy_file(root / "c/one.lzh", root / "c/batch" / ("S" + std::to_string(i) + ".LZH"));
        fs::copy_file(root / "c/one.lzh", root / "c/loop" / ("S" + std::to_string(i) + ".LZH"));
    }

    Services s;
    frmMain w(s.Get(), "");
    w.Start();
    auto* dirIn = w.findChild<platform::FolderList*>("dlbDirIn");
    auto* dirOut = w.findChild<platform::FolderList*>("dlbDirOut");
    auto* queue = w.findChild<platform::ExtendedListBox*>("ltbKaitouIn");

    // Add all: 1000 of 5000, against the same look-ups into a plain queue.
    dirIn->SetPath("C:\\MANY");
    QCoreApplication::processEvents();
    auto t0 = Clock::now();
    w.btnAllAdd_Click();
    double addWindow = Seconds(t0, Clock::now());
    struct Plain : selection::QueueList {
        std::vector<std::string> q;
        int Count() const override { return static_cast<int>(q.size()); }
        std::string Entry(int i) const override { return q[i]; }
        void Append(const std::string& e) override { q.push_back(e); }
        void RemoveAt(int i) override { q.erase(q.begin() + i); }
        void Clear() override { q.clear(); }
        bool Selected(int) const override { return false; }
        void SetSelected(int, bool) override {}
        int FocusIndex() const override { return -1; }
    } plainQueue;
    struct Names : selection::FileSource {
        std::vector<std::string> n;
        int Count() const override { return static_cast<int>(n.size()); }
        std::string Name(int i) const override { return n[i]; }
        bool Selected(int) const override { return true; }
        void ClearSelection() override {}
    } names;
    names.n = *platform::DriveWorld::Current().ListFiles("C:\\MANY", "*.LZH");
    t0 = Clock::now();
    selection::Queue_AddFiles("C:\\MANY", names, plainQueue, s.silent, false);
    double addPlain = Seconds(t0, Clock::now());
    std::printf("add all, 1000 of 5000 files: window %.3f s, plain queue %.3f s, ratio %.2f "
                "(queued %d)\n",
                addWindow, addPlain, addWindow / addPlain, queue->ListCount());

    // Rounds, each into fresh output folders: the library calls in a plain loop, the conversion
    // step in a plain loop (its log without a view), and the run through the window. The
    // machine is shared, so each figure is the best and the median of the rounds, with the
    // spread; the ratio is taken within each round (same load) and its median shown.
    sfx::ArchiverLibrary lib;
    AppSettings settings = w.Settings();
    sfx::Dll_Check(settings, lib);
    int outCount = 0;
    auto freshOut = [&] {
        std::string name = "R" + std::to_string(++outCount);
        fs::create_directories(root / "c" / name);
        return "C:\\" + name + "\\";
    };
    Figure plain, step, windowRun, inside, outside;
    std::vector<double> ratioPlain, ratioStep, ownShare;
    int left = 0;
    // A second window whose conversion step is timed from outside: the run's time splits into
    // the step's and the window's own.
    struct TimedStep : sfx::EntryConverter {
        sfx::Converter* step = nullptr;
        double seconds = 0, cpu = 0;
        std::int16_t Exe_Make(const std::string& a, const std::string& o, std::int16_t k) override {
            auto t = Clock::now();
            double c = CpuNow();
            std::int16_t v = step->Exe_Make(a, o, k);
            seconds += Seconds(t, Clock::now());
            cpu += CpuNow() - c;
            return v;
        }
    } timed;
    MainServices timedServices = s.Get();
    timedServices.converter = &timed;
    frmMain tw(timedServices, "");
    tw.Start();
    sfx::Converter timedConv(settings, lib, tw.Log(), s.silent);
    timed.step = &timedConv;
    for (int round = 0; round < rounds; ++round) {
        runlog::RunLog bareLog;
        sfx::Converter conv(settings, lib, bareLog, s.silent);
        std::string out = freshOut();
        Measure(plain, [&] {
            char buffer[256];
            for (int i = 0; i < entries; ++i) {
                std::string line =
                    conv.CommandLine("C:\\LOOP\\S" + std::to_string(i) + ".LZH", out, 0);
                lib.Unlha(line.c_str(), buffer, sizeof buffer);
            }
        });
        out = freshOut();
        Measure(step, [&] {
            for (int i = 0; i < entries; ++i)
                conv.Exe_Make("C:\\LOOP\\S" + std::to_string(i) + ".LZH", out, 0);
        });
        w.btnAllDel_Click();
        dirIn->SetPath("C:\\BATCH");
        dirOut->SetPath(freshOut());
        w.btnAllAdd_Click();
        // A click reaches the window from its event loop, with the window painted.
        QCoreApplication::processEvents();
        Measure(windowRun, [&] { w.btnVellum_Click(0); });
        left += queue->ListCount();
        tw.btnAllDel_Click();
        tw.findChild<platform::FolderList*>("dlbDirIn")->SetPath("C:\\BATCH");
        tw.findChild<platform::FolderList*>("dlbDirOut")->SetPath(freshOut());
        tw.btnAllAdd_Click();
        QCoreApplication::processEvents();
        timed.seconds = timed.cpu = 0;
        Figure whole;
        Measure(whole, [&] { tw.btnVellum_Click(0); });
        inside.wall.push_back(timed.seconds);
        inside.cpu.push_back(timed.cpu);
        outside.wall.push_back(whole.wall.back() - timed.seconds);
        outside.cpu.push_back(whole.cpu.back() - timed.cpu);
        ownShare.push_back(outside.wall.back() / plain.wall.back());
        ratioPlain.push_back(windowRun.wall.back() / plain.wall.back());
        ratioStep.push_back(windowRun.wall.back() / step.wall.back());
    }
    std::printf("batch of %d small archives, %d rounds (best, median, spread max-min):\n", entries,
                rounds);
    Report("plain loop of the library calls", plain);
    Report("conversion step in a plain loop", step);
    Report("through the window", windowRun);
    Report("  of which inside the conversion step", inside);
    Report("  of which the window's own", outside);
    std::printf("  the window adds %.1f%% over the plain library loop (median of the rounds' "
                "ratios; best against best %.1f%%), %.1f%% over the step; entries left in the "
                "queue: %d\n",
                100.0 * (Median(ratioPlain) - 1.0),
                100.0 * (Best(windowRun.wall) / Best(plain.wall) - 1.0),
                100.0 * (Median(ratioStep) - 1.0), left);
    std::printf("  the window's own time is %.1f%% of the plain library loop (median of the "
                "rounds)\n",
                100.0 * Median(ownShare));
    tw.close();

    // Paired chunks of 100 entries, the plain loop and the window taking turns, so that a
    // change of the machine's load falls on both sides of each ratio.
    {
        const int chunk = std::min(100, entries);
        std::vector<double> ratios;
        runlog::RunLog bareLog;
        sfx::Converter conv(settings, lib, bareLog, s.silent);
        for (int c = 0; c < rounds * std::max(1, entries / chunk); ++c) {
            const int first = (c * chunk) % entries;
            auto plainChunk = [&] {
                const std::string out = freshOut();
                auto a = Clock::now();
                char buffer[256];
                for (int i = first; i < first + chunk; ++i) {
                    std::string line =
                        conv.CommandLine("C:\\LOOP\\S" + std::to_string(i) + ".LZH", out, 0);
                    lib.Unlha(line.c_str(), buffer, sizeof buffer);
                }
                return Seconds(a, Clock::now());
            };
            auto windowChunk = [&] {
                w.btnAllDel_Click();
                for (int i = first; i < first + chunk; ++i)
                    queue->AddItem("C:\\BATCH\\S" + std::to_string(i) + ".LZH");
                w.Button_Check();
                dirOut->SetPath(freshOut());
                QCoreApplication::processEvents();
                auto a = Clock::now();
                w.btnVellum_Click(0);
                return Seconds(a, Clock::now());
            };
            double p = 0, win = 0;
            if (c % 2) {
                win = windowChunk();
                p = plainChunk();
            } else {
                p = plainChunk();
                win = windowChunk();
            }
            ratios.push_back(win / p);
        }
        std::sort(ratios.begin(), ratios.end());
        const size_t n = ratios.size();
        std::printf("  paired chunks of %d entries (%zu pairs): the window adds %.1f%% (median; "
                    "middle half %.1f%% to %.1f%%)\n",
                    chunk, n, 100.0 * (Median(ratios) - 1.0), 100.0 * (ratios[n / 4] - 1.0),
                    100.0 * (ratios[(3 * n) / 4 < n ? (3 * n) / 4 : n - 1] - 1.0));
    }

    {
        struct Nothing : sfx::EntryConverter {
            runlog::RunLog* log = nullptr;
            std::int16_t Exe_Make(const std::string& a, const std::string&, std::int16_t) override {
                if (log) {
                    log->AddExec("[ " + a + " ]");
                    log->AddExec("　ＬＺＨ自己解凍作成中です");
                    log->AddExec("　自己解凍ファイルを作成終了しました");
                }
                return 0;
            }
        } nothing;
        MainServices ms = s.Get();
        ms.converter = &nothing;
        frmMain idle(ms, "");
        idle.Start();
        auto* q = idle.findChild<platform::ExtendedListBox*>("ltbKaitouIn");
        Figure f, g;
        for (Figure* fig : {&f, &g}) {
            nothing.log = fig == &g ? &idle.Log() : nullptr;
            for (int round = 0; round < rounds; ++round) {
                for (int i = 0; i < entries; ++i)
                    q->AddItem("C:\\LOOP\\S" + std::to_string(i) + ".LZH");
                idle.Button_Check();
                QCoreApplication::processEvents();
                Measure(*fig, [&] { idle.btnVellum_Click(0); });
            }
        }
        Report("the window alone (a step that does nothing)", f);
        Report("the window alone, with three log lines", g);
        idle.close();
    }

    if (std::getenv("VB_BENCH_PARTS")) {
        auto part = [&](const char* name, auto&& f) {
            auto a = Clock::now();
            for (int i = 0; i < 1000; ++i)
                f(i);
            std::printf("  %-28s %.3f s per 1000\n", name, Seconds(a, Clock::now()));
        };
        auto* log = w.findChild<QWidget*>("lstExec");
        (void)log;
        part("refresh output folder", [&](int) { dirOut->Refresh(); });
        part("look up the .EXE", [&](int i) {
            platform::DriveWorld::Current().LookupFile("C:\\OUT1\\",
                                                       "S" + std::to_string(i) + ".EXE");
        });
        part("scroll queue + repaint", [&](int) { queue->RepaintNow(); });
        part("process events", [&](int) { QCoreApplication::processEvents(); });
        part("label reset", [&](int) { w.Label_Reset(); });
        part("three log lines", [&](int) {
            w.Log().AddExec("[ C:\\BATCH\\S1.LZH ]");
            w.Log().AddExec("a");
            w.Log().AddExec("b");
        });
        log->hide();
        part("three log lines, hidden", [&](int) {
            w.Log().AddExec("[ C:\\BATCH\\S1.LZH ]");
            w.Log().AddExec("a");
            w.Log().AddExec("b");
        });
        log->show();
        w.Log().Clear();
        part("three log lines from empty", [&](int) {
            w.Log().AddExec("[ C:\\BATCH\\S1.LZH ]");
            w.Log().AddExec("a");
            w.Log().AddExec("b");
        });
        part("get running", [&](int) { lib.UnLhaGetRunning(); });
    }
    w.close();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);
    return 0;
}
