#include "platform/qt/ExtendedListBox.h"

#include "platform/qt/LineDelegate.h"
#include "platform/qt/PaintNow.h"
#include "platform/qt/SteadyScrollBar.h"

#include <QMouseEvent>
#include <QPainter>

namespace vellum::platform {

ExtendedListBox::ExtendedListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical, this));
    setItemDelegate(new LineDelegate(this));
}

void ExtendedListBox::AddItem(const std::string& text) {
    addItem(QString::fromStdString(text));
}

void ExtendedListBox::RemoveItem(int index) {
    if (index < 0 || index >= count())
        return;
    delete takeItem(index);
    if (anchor_ >= count())
        anchor_ = count() - 1;
}

void ExtendedListBox::Clear() {
    clear();
    anchor_ = -1;
}

void ExtendedListBox::ForgetSelection() {
    clearSelection();
    setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    anchor_ = -1;
}

std::string ExtendedListBox::List(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text().toStdString() : std::string();
}

std::vector<std::string> ExtendedListBox::Items() const {
    std::vector<std::string> out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out.push_back(item(i)->text().toStdString());
    return out;
}

bool ExtendedListBox::Selected(int index) const {
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

void ExtendedListBox::SetSelected(int index, bool selected) {
    if (QListWidgetItem* it = item(index))
        it->setSelected(selected);
}

void ExtendedListBox::SelectAll(bool selected) {
    if (selected)
        selectAll();
    else
        clearSelection();
}

void ExtendedListBox::SetListIndex(int index) {
    if (index < 0 || index >= count()) {
        setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::NoUpdate);
    anchor_ = index;
}

void ExtendedListBox::SetTopIndex(int index) {
    if (QListWidgetItem* it = item(index))
        scrollToItem(it, QAbstractItemView::PositionAtTop);
}

int ExtendedListBox::TopIndex() const {
    QListWidgetItem* it = itemAt(2, 2);
    return it ? row(it) : -1;
}

void ExtendedListBox::RepaintNow() {
    PaintPendingNow(viewport());
}

void ExtendedListBox::SelectRange(int from, int to) {
    if (from > to)
        std::swap(from, to);
    QItemSelection range(model()->index(from, 0), model()->index(to, 0));
    selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

void ExtendedListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    QListWidgetItem* it = itemAt(event->position().toPoint());
    if (!it)
        return;
    setFocus(Qt::MouseFocusReason);
    int r = row(it);
    Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::ShiftModifier) && anchor_ >= 0 && anchor_ < count()) {
        SelectRange(anchor_, r);
    } else if (mods & Qt::ControlModifier) {
        it->setSelected(!it->isSelected());
        anchor_ = r;
    } else {
        SelectRange(r, r);
        anchor_ = r;
    }
    setCurrentRow(r, QItemSelectionModel::NoUpdate);
}

void ExtendedListBox::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || anchor_ < 0 || anchor_ >= count())
        return;
    QListWidgetItem* it = itemAt(event->position().toPoint());
    if (!it || (event->modifiers() & Qt::ControlModifier))
        return;
    SelectRange(anchor_, row(it));
    setCurrentRow(row(it), QItemSelectionModel::NoUpdate);
}

void ExtendedListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (QListWidgetItem* it = itemAt(event->position().toPoint()))
        emit itemDoubleClicked(it);
}

} // namespace vellum::platform
