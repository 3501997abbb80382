#include "Paired.h"
#include "WindowFigures.h"
#include "app/frmMain.h"
#include "platform/qt/ExtendedListBox.h"
#include "platform/qt/FolderList.h"
#include "platform/qt/QtClipboardService.h"
#include "platform/qt/QtFontService.h"
#include "platform/qt/QtSaveFileService.h"
#include "platform/qt/QtUiService.h"
#include "runlog/LogLines.h"
#include "runlog/RunLog.h"
#include "sfx/Converter.h"
#include "sfx/DllCheck.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace vellum::bench {
namespace {

constexpr int kChunk = 100;
constexpr int kWarmups = 1;

// What the process has used so far: CPU time in user space and in the kernel, of all its
// threads and of the calling thread alone, minor page faults and context switches.
struct Cpu {
    double user = 0, sys = 0, mainUser = 0, mainSys = 0;
    long faults = 0, switches = 0;
    Cpu& operator+=(const Cpu& o) {
        user += o.user;
        sys += o.sys;
        mainUser += o.mainUser;
        mainSys += o.mainSys;
        faults += o.faults;
        switches += o.switches;
        return *this;
    }
};
double Seconds(const timeval& t) {
    return t.tv_sec + t.tv_usec / 1e6;
}
Cpu CpuNow() {
    rusage all{}, self{};
    getrusage(RUSAGE_SELF, &all);
    getrusage(RUSAGE_THREAD, &self);
    return {Seconds(all.ru_utime),  Seconds(all.ru_stime), Seconds(self.ru_utime),
            Seconds(self.ru_stime), all.ru_minflt,         all.ru_nvcsw + all.ru_nivcsw};
}
Cpu CpuSince(const Cpu& start) {
    const Cpu now = CpuNow();
    return {now.user - start.user,       now.sys - start.sys,       now.mainUser - start.mainUser,
            now.mainSys - start.mainSys, now.faults - start.faults, now.switches - start.switches};
}
void PrintCpu(const char* side, const Cpu& c, int entries) {
    std::fprintf(stderr,
                 "  (%s, warm-up included: CPU %.3f s, user %.3f, kernel %.3f; of it other "
                 "threads: user %.3f, kernel %.3f; per entry: %.1f minor faults, %.1f context "
                 "switches)\n",
                 side, c.user + c.sys, c.user, c.sys, c.user - c.mainUser, c.sys - c.mainSys,
                 double(c.faults) / entries, double(c.switches) / entries);
}

// Archives S0.LZH ... in C:\<folder>, each holding one small text file.
void MakeArchives(const BenchWorld& world, const char* folder, int count) {
    const fs::path src = world.Root() / "src";
    fs::create_directories(src);
    std::ofstream(src / "HELLO.TXT") << "Hello from Vellumbox\r\n";
    const fs::path one = world.Root() / "one.lzh";
    if (!fs::exists(one)) {
        std::string cmd =
            "cd '" + src.string() + "' && jlha a '" + one.string() + "' HELLO.TXT > /dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0 || !fs::exists(one))
            Fail("jlha could not make the test archive");
    }
    fs::create_directories(world.C() / folder);
    for (int i = 0; i < count; ++i)
        fs::copy_file(one, world.C() / folder / ("S" + std::to_string(i) + ".LZH"));
}

// The .EXE files in a native folder.
int ExeCount(const fs::path& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        n += e.path().extension() == ".EXE";
    return n;
}

} // namespace

// The window's own share of a run: a window whose conversion step only writes its log lines.
double WindowAloneMsPerEntry(int rounds) {
    struct LogOnly : sfx::EntryConverter {
        runlog::RunLog* log = nullptr;
        std::int16_t Exe_Make(const std::string& a, const std::string&, std::int16_t) override {
            log->AddExec(runlog::lines::Header(a));
            log->AddExec(std::string(runlog::lines::LzhCreating));
            log->AddExec(std::string(runlog::lines::Finished));
            return sfx::kConverted;
        }
    } step;
    Silent silent;
    platform::QtFontService fonts;
    platform::QtClipboardService clipboard;
    platform::QtSaveFileService save;
    platform::QtUiService ui;
    frmMain idle({silent, silent, fonts, clipboard, save, ui, &step}, "");
    idle.Start();
    step.log = &idle.Log();
    auto* queue = idle.findChild<platform::ExtendedListBox*>("ltbKaitouIn");
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < kChunk; ++i)
            queue->AddItem("C:\\LOOP\\S" + std::to_string(r * kChunk + i) + ".LZH");
        idle.Button_Check();
        QCoreApplication::processEvents();
        const auto a = Clock::now();
        idle.btnVellum_Click(0);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - a).count());
    }
    idle.close();
    return 1000 * best / kChunk;
}

void BatchFigure(const BenchWorld& world, frmMain& window, int pairs) {
    const int archives = kChunk * pairs;
    MakeArchives(world, "BATCH", archives);
    MakeArchives(world, "LOOP", archives);
    auto* dirOut = window.findChild<platform::FolderList*>("dlbDirOut");
    auto* queue = window.findChild<platform::ExtendedListBox*>("ltbKaitouIn");
    // The source panel shows the batch's folder, as after adding its files.
    window.findChild<platform::FolderList*>("dlbDirIn")->SetPath("C:\\BATCH");
    QCoreApplication::processEvents();
    {
        const auto a = Clock::now();
        window.Path_Check();
        std::fprintf(stderr,
                     "  (Path_Check, once per run, with %d files in the source folder: %.1f ms)\n",
                     archives, 1000 * std::chrono::duration<double>(Clock::now() - a).count());
    }

    sfx::ArchiverLibrary lib;
    AppSettings settings = window.Settings();
    sfx::Dll_Check(settings, lib);
    if (!lib.IsLoaded())
        Fail("the archiver library did not load");
    runlog::RunLog bareLog;
    Silent silent;
    const sfx::Converter lines(settings, lib, bareLog, silent);

    int outputs = 0;
    auto freshOut = [&] {
        const std::string name = "R" + std::to_string(++outputs);
        fs::create_directories(world.C() / name);
        return name;
    };
    int chunk = 0;
    Cpu cpu[2];
    auto ours = [&] {
        const int first = (chunk % pairs) * kChunk;
        window.btnAllDel_Click();
        for (int i = first; i < first + kChunk; ++i)
            queue->AddItem("C:\\BATCH\\S" + std::to_string(i) + ".LZH");
        window.Button_Check();
        const std::string out = freshOut();
        dirOut->SetPath("C:\\" + out);
        QCoreApplication::processEvents();
        const auto a = Clock::now();
        const Cpu c = CpuNow();
        window.btnVellum_Click(0);
        cpu[0] += CpuSince(c);
        const double s = std::chrono::duration<double>(Clock::now() - a).count();
        if (queue->ListCount() != 0 || ExeCount(world.C() / out) != kChunk)
            Fail("the window's run left " + std::to_string(queue->ListCount()) +
                 " entries and made " + std::to_string(ExeCount(world.C() / out)) + " of " +
                 std::to_string(kChunk) + " files");
        return s;
    };
    auto peer = [&] {
        const int first = (chunk++ % pairs) * kChunk;
        const std::string out = freshOut();
        const std::string outDos = "C:\\" + out + "\\";
        std::vector<std::string> commands;
        for (int i = first; i < first + kChunk; ++i)
            commands.push_back(
                lines.CommandLine("C:\\LOOP\\S" + std::to_string(i) + ".LZH", outDos, 0));
        char buffer[sfx::Converter::kDllBufferSize];
        int failed = 0;
        const auto a = Clock::now();
        const Cpu c = CpuNow();
        for (const std::string& line : commands) {
            if (lib.UnLhaGetRunning().value_or(1) != 0 ||
                lib.Unlha(line.c_str(), buffer, sizeof buffer).value_or(-1) != 0)
                ++failed;
        }
        cpu[1] += CpuSince(c);
        const double s = std::chrono::duration<double>(Clock::now() - a).count();
        if (failed || ExeCount(world.C() / out) != kChunk)
            Fail("the plain loop failed " + std::to_string(failed) + " calls");
        return s;
    };
    Pairs p = Interleave(kWarmups, pairs, ours, peer);
    // The library call under the ratio is mostly the disk's fsync: the window's own cost per
    // entry, beside it, is the figure to follow.
    const double alone = WindowAloneMsPerEntry(pairs);
    PrintRow("batch of " + std::to_string(archives) + " small archives (paired chunks of " +
                 std::to_string(kChunk) + ") vs a plain loop of the library calls",
             p, "<= 1.7x");
    char cost[32];
    std::snprintf(cost, sizeof cost, "%.3f ms", alone);
    std::printf("ROW\tbatch: the window's own cost per entry (a step that only logs, best of "
                "%d)\t%s\t-\t-\tthe figure to follow\n",
                pairs, cost);
    std::fflush(stdout);
    double wall[2] = {0, 0};
    for (size_t i = 0; i < p.ours.size(); ++i) {
        wall[0] += p.ours[i];
        wall[1] += p.peer[i];
    }
    const int entries = kChunk * (kWarmups + pairs);
    PrintCpu("window", cpu[0], entries);
    PrintCpu("plain loop", cpu[1], entries);
    std::fprintf(stderr, "  (timed wall time: window %.3f s, plain loop %.3f s)\n", wall[0],
                 wall[1]);
}

} // namespace vellum::bench
