#include "app/LogView.h"

#include "platform/qt/SteadyScrollBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

namespace vellum::app {

namespace {
// Laid-out texts kept before the cache starts afresh.
constexpr std::size_t kTextCacheSize = 512;
// Row pictures kept per look (a row is as wide as the list) before that cache starts afresh.
constexpr std::size_t kPictureCacheSize = 32;
// The least time between two updates of the scroll bar.
constexpr qint64 kScrollRangeMs = 100;
} // namespace

LogView::LogView(runlog::RunLog& log, QWidget* parent) : QAbstractScrollArea(parent), log_(log) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBar(new platform::SteadyScrollBar(Qt::Vertical, this));
    viewport()->setBackgroundRole(QPalette::Base);
    // The view paints every pixel itself, so scrolling moves pixels without the parents.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    log_.SetOnChange([this](runlog::LogChange c) { OnChange(c); });
    rangeTimer_.setSingleShot(true);
    connect(&rangeTimer_, &QTimer::timeout, this, [this] { UpdateScrollRange(); });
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

int LogView::RowHeight() const {
    if (rowHeight_ == 0)
        rowHeight_ = fontMetrics().height() + 2;
    return rowHeight_;
}

int LogView::VisibleRows() const {
    return std::max(1, viewport()->height() / RowHeight());
}

int LogView::MaxTop() const {
    return std::max(0, ListCount() - VisibleRows());
}

QRect LogView::RowRect(int row) const {
    const int h = RowHeight();
    return {0, (row - top_) * h, viewport()->width(), h};
}

void LogView::UpdateScrollRange() {
    rangePending_ = false;
    rangeTimer_.stop();
    sinceRange_.start();
    QScrollBar* bar = verticalScrollBar();
    // Signals stay on: the scroll area shows or hides the bar when its range changes. The
    // view's own position is not moved by them.
    followingBar_ = false;
    bar->setRange(0, MaxTop());
    bar->setPageStep(VisibleRows());
    bar->setSingleStep(1);
    bar->setValue(top_);
    followingBar_ = true;
}

void LogView::ScheduleScrollRange() {
    if (rangePending_)
        return;
    rangePending_ = true;
    // At the next pass of the event loop, and at most every kScrollRangeMs: during a run each
    // new line changes the bar's look, and repainting the bar costs more than the line.
    const qint64 since = sinceRange_.isValid() ? sinceRange_.elapsed() : kScrollRangeMs;
    rangeTimer_.start(static_cast<int>(std::max<qint64>(0, kScrollRangeMs - since)));
}

void LogView::ScrollTo(int top) {
    top = std::clamp(top, 0, MaxTop());
    const int rows = top - top_;
    if (rows == 0)
        return;
    top_ = top;
    if (std::abs(rows) < VisibleRows())
        viewport()->scroll(0, -rows * RowHeight());
    else
        viewport()->update();
}

void LogView::OnChange(runlog::LogChange change) {
    const int before = paintedSelection_;
    const int sel = log_.Selected();
    paintedSelection_ = sel;
    ScheduleScrollRange();
    // Keep the selected line in view.
    int top = std::clamp(top_, 0, MaxTop());
    if (sel >= 0 && sel < top)
        top = sel;
    else if (sel >= top + VisibleRows())
        top = sel - VisibleRows() + 1;
    if (change == runlog::LogChange::Cleared || change == runlog::LogChange::Rotated) {
        // Every line moved or went: paint all of it.
        top_ = std::clamp(top, 0, MaxTop());
        viewport()->repaint();
        return;
    }
    // The rows already painted move with the view; paint the rows that changed.
    ScrollTo(top);
    QRegion dirty;
    for (int row : {before, sel, change == runlog::LogChange::Appended ? ListCount() - 1 : -1})
        if (row >= top_)
            dirty += RowRect(row) & viewport()->rect();
    viewport()->repaint(dirty);
}

void LogView::scrollContentsBy(int, int) {
    // The scroll bar was moved by the user: it holds the first visible line.
    if (followingBar_)
        ScrollTo(verticalScrollBar()->value());
}

const QStaticText& LogView::TextOf(const std::string& line) {
    auto it = texts_.find(line);
    if (it != texts_.end())
        return it->second;
    if (texts_.size() >= kTextCacheSize)
        texts_.clear();
    QString text = QString::fromStdString(line);
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStaticText st(text);
    st.setTextFormat(Qt::PlainText);
    st.setTextWidth(-1);
    st.prepare(QTransform(), font());
    return texts_.emplace(line, std::move(st)).first->second;
}

void LogView::PaintRow(QPainter& p, const QRect& r, const std::string& line, bool selected) {
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    p.fillRect(r, palette().brush(group, selected ? QPalette::Highlight : QPalette::Base));
    p.setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const QStaticText& text = TextOf(line);
    const QRect box = r.adjusted(2, 0, -2, 0);
    const bool clip = text.size().width() > box.width();
    if (clip)
        p.setClipRect(box);
    // A row is the font's height and 2 pixels, the text centred in it.
    p.drawStaticText(box.left(), r.top() + 1, text);
    if (clip)
        p.setClipping(false);
}

const QPixmap* LogView::RowPicture(const std::string& line, bool selected) {
    auto& cache = pictures_[selected];
    if (auto it = cache.find(line); it != cache.end())
        return &it->second;
    // A row seen for the first time is painted straight away: most lines are painted once in
    // each look, and only the repeated ones are worth a picture.
    auto& seen = seen_[selected];
    if (seen.size() >= kTextCacheSize)
        seen.clear();
    if (seen.insert(line).second)
        return nullptr;
    if (cache.size() >= kPictureCacheSize)
        cache.clear();
    QPixmap picture(pictureSize_ * pictureRatio_);
    picture.setDevicePixelRatio(pictureRatio_);
    QPainter p(&picture);
    p.setFont(font());
    PaintRow(p, QRect(QPoint(), pictureSize_), line, selected);
    p.end();
    return &cache.emplace(line, std::move(picture)).first->second;
}

void LogView::ForgetPictures() {
    for (auto& cache : pictures_)
        cache.clear();
}

void LogView::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    p.setFont(font());
    const QRect area = event->rect();
    const int h = RowHeight();
    const int first = top_ + std::max(0, area.top()) / h;
    const int last = std::min(ListCount() - 1, top_ + std::max(0, area.bottom()) / h);
    const QSize rowSize(viewport()->width(), h);
    const qreal ratio = viewport()->devicePixelRatioF();
    if (rowSize != pictureSize_ || ratio != pictureRatio_) {
        ForgetPictures();
        pictureSize_ = rowSize;
        pictureRatio_ = ratio;
    }
    for (int row = first; row <= last; ++row) {
        const std::string& line = log_.Lines()[row];
        const bool selected = row == log_.Selected();
        const QRect r = RowRect(row);
        if (const QPixmap* picture = RowPicture(line, selected))
            p.drawPixmap(r.topLeft(), *picture);
        else
            PaintRow(p, r, line, selected);
    }
    // Below the last line.
    const int below = std::max(area.top(), (last + 1 - top_) * h);
    if (below <= area.bottom()) {
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        p.fillRect(QRect(area.left(), below, area.width(), area.bottom() + 1 - below),
                   palette().brush(group, QPalette::Base));
    }
}

void LogView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    top_ = std::clamp(top_, 0, MaxTop());
    UpdateScrollRange();
}

void LogView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::EnabledChange || event->type() == QEvent::StyleChange)
        ForgetPictures();
    if (event->type() == QEvent::FontChange) {
        rowHeight_ = 0;
        texts_.clear();
        top_ = std::clamp(top_, 0, MaxTop());
        UpdateScrollRange();
    }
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
