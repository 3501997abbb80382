#pragma once

#include <cstdint>
#include <string>

namespace vellum::sfx {

// What the batch run needs of the main window: the queue ltbKaitouIn, the locks, the stop
// button and the refreshes.
class BatchRunWindow {
public:
    virtual ~BatchRunWindow() = default;

    virtual int QueueCount() const = 0;
    virtual std::string QueueEntry(int index) const = 0;
    virtual bool QueueSelected(int index) const = 0;
    virtual void SetQueueSelected(int index, bool selected) = 0;
    virtual void SetAllQueueSelected(bool selected) = 0;
    virtual void QueueRemoveAt(int index) = 0;
    // Scrolls entry `index` to the top of the queue and repaints it.
    virtual void QueueScrollTop(int index) = 0;
    virtual void QueueRepaint() = 0;

    // Steps 1 to 3 (locked) and 14 to 16 (unlocked): execute buttons, panels and menus.
    virtual void SetExecuteButtonsEnabled(bool enabled) = 0;
    virtual void SetPanelsEnabled(bool enabled) = 0;
    virtual void SetMenusEnabled(bool enabled) = 0;
    virtual void SetCancelEnabled(bool enabled) = 0;

    virtual void ClearLog() = 0;
    virtual void AddExec(const std::string& line) = 0;
    virtual void ClearFileSelection() = 0;
    // The path of the destination folder list.
    virtual std::string OutputFolder() const = 0;
    virtual void ProcessPendingEvents() = 0;
    virtual void Label_Reset() = 0;
    virtual void RefreshOutputFolder() = 0;
    virtual void Path_Check() = 0;
    virtual void Button_Check() = 0;
};

// The conversion of one entry (Converter::Exe_Make, or a stand-in in tests).
class EntryConverter {
public:
    virtual ~EntryConverter() = default;
    virtual std::int16_t Exe_Make(const std::string& archive, const std::string& outdir,
                                  std::int16_t kind) = 0;
};

} // namespace vellum::sfx
