#pragma once

#include "runlog/RunLog.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPixmap>
#include <QStaticText>
#include <QTimer>

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace vellum::app {

// lstExec: a list of the run log's lines with one selected line, highlighted and kept in
// view. It paints straight from the log (no copies of the lines) and repaints at once after
// every change, so a line shows before the next library call. Only the rows that changed are
// painted; a row painted before in the same look is copied from a picture of it. The scroll bar
// follows at the next pass of the event loop, at most ten times a second. Clicks and the arrow
// keys move the log's selection.
class LogView : public QAbstractScrollArea {
    Q_OBJECT
public:
    LogView(runlog::RunLog& log, QWidget* parent = nullptr);
    ~LogView() override;

    int ListCount() const { return static_cast<int>(log_.Count()); }
    std::string List(int index) const;
    int ListIndex() const { return log_.Selected(); }
    // The first visible line.
    int TopIndex() const { return top_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void OnChange(runlog::LogChange change);
    // Moves the first visible line, shifting the pixels already painted.
    void ScrollTo(int top);
    int MaxTop() const;
    void UpdateScrollRange();
    void ScheduleScrollRange();
    QRect RowRect(int row) const;
    int RowHeight() const;
    int VisibleRows() const;
    const QStaticText& TextOf(const std::string& line);
    // Paints one row whole: its background and its text.
    void PaintRow(QPainter& p, const QRect& r, const std::string& line, bool selected);
    // The row as a picture, for a row painted before in that look; null otherwise.
    const QPixmap* RowPicture(const std::string& line, bool selected);
    void ForgetPictures();

    runlog::RunLog& log_;
    int top_ = 0;
    mutable int rowHeight_ = 0; // 0 until measured for the current font
    int paintedSelection_ = -1;
    bool rangePending_ = false;
    QTimer rangeTimer_;
    QElapsedTimer sinceRange_;
    bool followingBar_ = true; // false while the view sets the bar itself
    // Laid-out texts: the status lines repeat for every entry, and a line is painted again
    // when the selection leaves it.
    std::unordered_map<std::string, QStaticText> texts_;
    // Painted rows, unselected [0] and selected [1]: each line is painted selected once and
    // unselected once, and the status lines repeat for every entry.
    std::unordered_map<std::string, QPixmap> pictures_[2];
    std::unordered_set<std::string> seen_[2];
    QSize pictureSize_;
    qreal pictureRatio_ = 0;
};

} // namespace vellum::app
