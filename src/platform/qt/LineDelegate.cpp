#include "platform/qt/LineDelegate.h"

#include <QPainter>

namespace vellum::platform {

namespace {
// Laid-out texts kept before the cache starts afresh.
constexpr qsizetype kTextCacheSize = 512;
} // namespace

const QStaticText& LineDelegate::TextOf(const QString& text, const QStyleOptionViewItem& option,
                                        int width) const {
    if (width != width_ || option.font != font_ || texts_.size() >= kTextCacheSize) {
        texts_.clear();
        width_ = width;
        font_ = option.font;
    }
    auto it = texts_.find(text);
    if (it == texts_.end()) {
        // Laid out once; a line too wide for the row is laid out again, elided.
        auto laidOut = [&](QString line) {
            line.replace(QLatin1Char('\n'), QLatin1Char(' '));
            QStaticText st(line);
            st.setTextFormat(Qt::PlainText);
            st.prepare(QTransform(), option.font);
            return st;
        };
        QStaticText st = laidOut(text);
        if (st.size().width() > width)
            st = laidOut(option.fontMetrics.elidedText(text, Qt::ElideRight, width));
        it = texts_.insert(text, st);
    }
    return *it;
}

void LineDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
    if (selected)
        p->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    p->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    p->setFont(option.font);
    const QRect text = option.rect.adjusted(2, 0, -2, 0);
    const int top = text.top() + (text.height() - option.fontMetrics.height()) / 2;
    p->drawStaticText(text.left(), top, TextOf(index.data().toString(), option, text.width()));
    if (option.state & QStyle::State_HasFocus) {
        QPen pen(
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        pen.setStyle(Qt::DotLine);
        p->setPen(pen);
        p->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
}

QSize LineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), option.fontMetrics.height() + 2};
}

} // namespace vellum::platform
