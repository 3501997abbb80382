#include "platform/qt/FolderList.h"

#include "dosworld/DriveWorld.h"
#include "platform/qt/ShippedIcon.h"

#include <QApplication>
#include <QKeyEvent>

namespace vellum::platform {

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        setCurrentItem(it);
        OpenHighlighted();
    });
}

bool FolderList::SetPath(const std::string& dosPath) {
    const DriveWorld& world = DriveWorld::Current();
    auto parsed = world.Parse(dosPath);
    if (!parsed || !world.IsReady(parsed->drive))
        return false;
    auto canonical = world.Canonical(parsed->Text());
    if (!canonical || !world.FolderExists(*canonical))
        return false;
    if (*canonical == path_) {
        Refresh();
        SetListIndex(-1);
        return true;
    }
    if (!Load(*canonical))
        return false;
    emit pathChanged();
    return true;
}

bool FolderList::Load(const std::string& canonical) {
    const DriveWorld& world = DriveWorld::Current();
    auto parsed = world.Parse(canonical);
    auto subs = world.ListFolders(canonical);
    if (!parsed || !subs)
        return false;
    path_ = canonical;
    drive_ = parsed->drive;
    parts_ = parsed->parts;
    subfolders_ = std::move(*subs);
    Fill();
    return true;
}

void FolderList::Refresh() {
    if (path_.empty())
        return;
    int keep = ListIndex();
    if (auto subs = DriveWorld::Current().ListFolders(path_)) {
        if (*subs == subfolders_)
            return; // nothing to redraw
        subfolders_ = std::move(*subs);
        Fill();
        if (keep < ListCount())
            SetListIndex(keep);
    } else if (!DriveWorld::Current().FolderExists(path_)) {
        OpenNearestAbove();
    }
}

// The open folder has gone: the nearest folder above it that is still there opens.
void FolderList::OpenNearestAbove() {
    for (DosPath up{drive_, parts_}; !up.parts.empty();) {
        up.parts.pop_back();
        if (DriveWorld::Current().FolderExists(up.Text()) && Load(up.Text())) {
            emit pathChanged();
            return;
        }
    }
}

void FolderList::Fill() {
    clear();
    const QIcon open = ShippedIcon(QStringLiteral("folder-open"));
    const QIcon closed = ShippedIcon(QStringLiteral("folder"));
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(drive_)));
    addItem(new QListWidgetItem(open, QString::fromStdString(std::string{lower, ':', '\\'})));
    QString indent;
    for (const std::string& p : parts_) {
        indent += QStringLiteral("  ");
        addItem(new QListWidgetItem(open, indent + QString::fromStdString(p)));
    }
    indent += QStringLiteral("  ");
    for (const std::string& s : subfolders_)
        addItem(new QListWidgetItem(closed, indent + QString::fromStdString(s)));
    SetListIndex(-1);
}

int FolderList::ListIndex() const {
    int r = currentRow();
    return r < 0 ? -1 : r - static_cast<int>(parts_.size()) - 1;
}

void FolderList::SetListIndex(int position) {
    int r = RowOf(position);
    if (r >= 0 && r < count())
        setCurrentRow(r);
}

std::string FolderList::List(int position) const {
    if (path_.empty())
        return {};
    int depth = static_cast<int>(parts_.size());
    DosPath p;
    p.drive = drive_;
    if (position < 0) {
        int keep = depth + 1 + position; // number of components of that line
        if (keep < 0)
            return {};
        p.parts.assign(parts_.begin(), parts_.begin() + keep);
    } else {
        if (position >= ListCount())
            return {};
        p.parts = parts_;
        p.parts.push_back(subfolders_[position]);
    }
    return p.Text();
}

void FolderList::OpenHighlighted() {
    std::string target = List(ListIndex());
    if (!target.empty())
        SetPath(target);
}

void FolderList::OpenAbove() {
    int above = ListIndex() - 1;
    if (above < TopPosition())
        return;
    std::string target = List(above);
    if (!target.empty())
        SetPath(target);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OpenHighlighted();
        return;
    case Qt::Key_Backspace:
        OpenAbove();
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

} // namespace vellum::platform
