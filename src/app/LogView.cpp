#include "app/LogView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace vellum::app {

LogView::LogView(runlog::RunLog& log, QWidget* parent) : QAbstractScrollArea(parent), log_(log) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    // The view paints every pixel itself, so scrolling moves pixels without the parents.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    log_.SetOnChange([this](runlog::LogChange c) { OnChange(c); });
    UpdateScrollRange();
}

LogView::~LogView() {
    log_.SetOnChange({});
}

std::string LogView::List(int index) const {
    if (index < 0 || index >= ListCount())
        return {};
    return log_.Lines()[index];
}

int LogView::TopIndex() const {
    return verticalScrollBar()->value();
}

int LogView::RowHeight() const {
    return std::max(1, fontMetrics().height() + 2);
}

int LogView::VisibleRows() const {
    return std::max(1, viewport()->height() / RowHeight());
}

void LogView::UpdateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, ListCount() - VisibleRows()));
    bar->setPageStep(VisibleRows());
    bar->setSingleStep(1);
}

void LogView::ShowSelected() {
    const int sel = log_.Selected();
    if (sel < 0)
        return;
    QScrollBar* bar = verticalScrollBar();
    if (sel < bar->value())
        bar->setValue(sel);
    else if (sel >= bar->value() + VisibleRows())
        bar->setValue(sel - VisibleRows() + 1);
}

void LogView::OnChange(runlog::LogChange) {
    // The lines are painted at once; the scroll bar follows at the next pass of the event loop.
    QScrollBar* bar = verticalScrollBar();
    const bool blocked = bar->blockSignals(true);
    UpdateScrollRange();
    ShowSelected();
    bar->blockSignals(blocked);
    viewport()->repaint();
    bar->update();
}

void LogView::scrollContentsBy(int, int dy) {
    viewport()->scroll(0, dy * RowHeight());
}

void LogView::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    const QPalette::ColorGroup group0 = isEnabled() ? QPalette::Active : QPalette::Disabled;
    p.fillRect(event->rect(), palette().brush(group0, QPalette::Base));
    const int h = RowHeight();
    const int top = TopIndex();
    const int last = std::min(ListCount(), top + VisibleRows() + 1);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const int width = viewport()->width();
    for (int row = top; row < last; ++row) {
        const QRect r(0, (row - top) * h, width, h);
        const bool selected = row == log_.Selected();
        if (selected)
            p.fillRect(r, palette().brush(group, QPalette::Highlight));
        p.setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   QString::fromStdString(log_.Lines()[row]));
    }
}

void LogView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void LogView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateScrollRange();
}

void LogView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const int row = TopIndex() + static_cast<int>(event->position().y()) / RowHeight();
    if (row < ListCount())
        log_.SetSelected(row);
}

void LogView::keyPressEvent(QKeyEvent* event) {
    if (ListCount() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    int sel = log_.Selected();
    switch (event->key()) {
    case Qt::Key_Up:
        sel = std::max(0, sel - 1);
        break;
    case Qt::Key_Down:
        sel = std::min(ListCount() - 1, sel + 1);
        break;
    case Qt::Key_PageUp:
        sel = std::max(0, sel - VisibleRows());
        break;
    case Qt::Key_PageDown:
        sel = std::min(ListCount() - 1, sel + VisibleRows());
        break;
    case Qt::Key_Home:
        sel = 0;
        break;
    case Qt::Key_End:
        sel = ListCount() - 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    log_.SetSelected(sel);
}

} // namespace vellum::app
