#include "Paired.h"
#include "WindowFigures.h"
#include "app/frmMain.h"
#include "dosworld/DriveWorld.h"
#include "platform/qt/ExtendedListBox.h"
#include "platform/qt/FolderList.h"
#include "selection/WorkQueue.h"

#include <QCoreApplication>

#include <chrono>
#include <fstream>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace vellum::bench {
namespace {

struct PlainQueue : selection::QueueList {
    std::vector<std::string> q;
    int Count() const override { return static_cast<int>(q.size()); }
    std::string Entry(int i) const override { return q[i]; }
    void Append(const std::string& e) override { q.push_back(e); }
    void RemoveAt(int i) override { q.erase(q.begin() + i); }
    void Clear() override { q.clear(); }
    bool Selected(int) const override { return false; }
    void SetSelected(int, bool) override {}
    int FocusIndex() const override { return -1; }
};

struct Names : selection::FileSource {
    std::vector<std::string> n;
    int Count() const override { return static_cast<int>(n.size()); }
    std::string Name(int i) const override { return n[i]; }
    bool Selected(int) const override { return true; }
    void ClearSelection() override {}
};

template <typename Body> double Time(Body&& body) {
    const auto a = Clock::now();
    body();
    return std::chrono::duration<double>(Clock::now() - a).count();
}

} // namespace

void AddAllFigure(frmMain& window, Silent& silent, int pairs) {
    const fs::path many = fs::current_path() / "many";
    fs::create_directories(many);
    for (int i = 0; i < 5000; ++i)
        std::ofstream(many / ((i % 5 ? "T" : "A") + std::to_string(i) + (i % 5 ? ".TXT" : ".LZH")))
            << "x";
    auto* dirIn = window.findChild<platform::FolderList*>("dlbDirIn");
    auto* queue = window.findChild<platform::ExtendedListBox*>("ltbKaitouIn");
    dirIn->SetPath("C:\\MANY");
    QCoreApplication::processEvents();

    PlainQueue plain;
    Names names;
    const std::string folder = dirIn->Path(); // in its real case, as the window holds it
    names.n = platform::DriveWorld::Current().ListFiles(folder, "*.LZH").value();
    auto ours = [&] {
        window.btnAllDel_Click();
        QCoreApplication::processEvents();
        double s = Time([&] { window.btnAllAdd_Click(); });
        if (queue->ListCount() != 1000)
            Fail("add all queued " + std::to_string(queue->ListCount()) + " files, not 1000");
        return s;
    };
    auto peer = [&] {
        plain.Clear();
        double s = Time([&] { selection::Queue_AddFiles(folder, names, plain, silent, false); });
        if (plain.Count() != 1000)
            Fail("the plain queue got " + std::to_string(plain.Count()) + " files, not 1000");
        return s;
    };
    PrintRow("add all, 1000 of a folder of 5000, vs a plain queue",
             Interleave(2, pairs, ours, peer), "<= 1.3x");
    window.btnAllDel_Click();
}

} // namespace vellum::bench
