#pragma once

#include "runlog/RunLog.h"

#include <QAbstractScrollArea>

#include <string>

namespace vellum::app {

// lstExec: a list of the run log's lines with one selected line, highlighted and kept in
// view. It paints straight from the log (no copies of the lines) and repaints at once after
// every change, so a line shows before the next library call. Clicks and the arrow keys move
// the log's selection.
class LogView : public QAbstractScrollArea {
    Q_OBJECT
public:
    LogView(runlog::RunLog& log, QWidget* parent = nullptr);
    ~LogView() override;

    int ListCount() const { return static_cast<int>(log_.Count()); }
    std::string List(int index) const;
    int ListIndex() const { return log_.Selected(); }
    int TopIndex() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void OnChange(runlog::LogChange change);
    void UpdateScrollRange();
    void ShowSelected();
    int RowHeight() const;
    int VisibleRows() const;

    runlog::RunLog& log_;
};

} // namespace vellum::app
