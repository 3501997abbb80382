#pragma once

#include <QListWidget>

#include <string>
#include <vector>

namespace vellum::platform {

// A list box with the extended multiple selection of the old list box: a click selects one
// entry and sets the anchor, Ctrl+click toggles one entry and moves the anchor, Shift+click
// selects exactly the range from the anchor (entries picked with Ctrl outside it are dropped).
class ExtendedListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ExtendedListBox(QWidget* parent = nullptr);

    void AddItem(const std::string& text);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    std::string List(int index) const;
    std::vector<std::string> Items() const;

    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    void SelectAll(bool selected);

    // The entry with the focus, -1 when none.
    int ListIndex() const { return currentRow(); }
    void SetListIndex(int index);
    // Scrolls so that the entry is the first visible one.
    void SetTopIndex(int index);
    int TopIndex() const;
    // Paints the list's pending changes now, without waiting for the event loop.
    void RepaintNow();

protected:
    // No entry selected, none with the focus, no anchor: as after Clear, entries kept.
    void ForgetSelection();
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void SelectRange(int from, int to);
    int anchor_ = -1;
};

} // namespace vellum::platform
