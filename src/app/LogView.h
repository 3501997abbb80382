#pragma once

#include "runlog/RunLog.h"

#include <QListWidget>

namespace vellum::app {

// lstExec: shows the run log's lines, keeps its selected line highlighted and in view, and
// repaints at once after every change so a line shows before the next library call.
class LogView : public QListWidget {
    Q_OBJECT
public:
    LogView(runlog::RunLog& log, QWidget* parent = nullptr);
    ~LogView() override;

private:
    void OnChange(runlog::LogChange change);
    void ShowSelected();

    runlog::RunLog& log_;
    bool syncing_ = false;
};

} // namespace vellum::app
