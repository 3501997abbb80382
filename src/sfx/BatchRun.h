#pragma once

#include "sfx/BatchRunWindow.h"

#include <cstdint>

namespace vellum::sfx {

// btnVellum_Click: converts every queue entry with the kind of the pressed button (0 DOS,
// 1 Win16, 2 Win32), letting window events through once per entry so the stop button can be
// pressed. Converted entries leave the queue; a closing line ends the log.
class BatchRun {
public:
    BatchRun(BatchRunWindow& window, EntryConverter& converter)
        : window_(window), converter_(converter) {}

    void btnVellum_Click(std::int16_t index);
    // btnCancel_Click: the run stops before the next entry.
    void btnCancel_Click() { Cancel_Flag = true; }

    bool Running() const { return running_; }
    bool CancelFlag() const { return Cancel_Flag; }
    void ClearCancelFlag() { Cancel_Flag = false; }

private:
    BatchRunWindow& window_;
    EntryConverter& converter_;
    bool Cancel_Flag = false;
    bool running_ = false;
};

} // namespace vellum::sfx
