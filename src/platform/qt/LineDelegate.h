#pragma once

#include <QAbstractItemDelegate>
#include <QFont>
#include <QHash>
#include <QStaticText>

namespace vellum::platform {

// One line of text per entry, highlighted when selected, a dotted frame on the focused entry.
// Lighter than the styled delegate, since the batch run repaints the queue for every entry:
// the laid-out texts are kept, as each entry is painted several times while the run scrolls
// past it.
class LineDelegate : public QAbstractItemDelegate {
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override;

private:
    const QStaticText& TextOf(const QString& text, const QStyleOptionViewItem& option,
                              int width) const;

    mutable QHash<QString, QStaticText> texts_;
    mutable QFont font_;
    mutable int width_ = -1;
};

} // namespace vellum::platform
