#include "sfx/BatchRun.h"

#include "runlog/LogLines.h"
#include "sfx/Converter.h"

#include <string>

namespace vellum::sfx {

void BatchRun::btnVellum_Click(std::int16_t index) {
    if (running_)
        return;
    running_ = true;
    BatchRunWindow& w = window_;
    w.SetExecuteButtonsEnabled(false);
    w.SetPanelsEnabled(false);
    w.SetMenusEnabled(false);
    w.ClearLog();
    w.ClearFileSelection();
    w.SetCancelEnabled(true);

    std::string outdir = w.OutputFolder();
    if (outdir.empty() || outdir.back() != '\\')
        outdir += '\\';

    const int n = w.QueueCount();
    w.SetAllQueueSelected(true);
    for (int i = 0; i < n; ++i) {
        w.QueueScrollTop(i);
        w.ProcessPendingEvents();
        if (Cancel_Flag) {
            w.Label_Reset();
            break;
        }
        std::int16_t verdict = converter_.Exe_Make(w.QueueEntry(i), outdir, index);
        if (verdict == kConverted) {
            w.SetQueueSelected(i, false);
            w.QueueRepaint();
        } else if (verdict == kStopRun) {
            w.Label_Reset();
            Cancel_Flag = true;
            break;
        }
        w.Label_Reset();
        w.RefreshOutputFolder();
    }

    int i = 0;
    do {
        if (i < w.QueueCount() && !w.QueueSelected(i))
            w.QueueRemoveAt(i);
        else
            ++i;
    } while (i <= w.QueueCount() - 1);
    w.SetAllQueueSelected(false);

    w.AddExec(std::string(Cancel_Flag ? runlog::lines::Stopped : runlog::lines::AllFinished));
    Cancel_Flag = false;
    w.SetCancelEnabled(false);
    w.SetPanelsEnabled(true);
    w.SetMenusEnabled(true);
    w.Path_Check();
    w.Button_Check();
    running_ = false;
}

} // namespace vellum::sfx
