#include "platform/qt/FileList.h"

#include "dosworld/DriveWorld.h"

namespace vellum::platform {

FileList::FileList(QWidget* parent) : ExtendedListBox(parent) {}

void FileList::SetPath(const std::string& dosFolder) {
    path_ = dosFolder;
    Refresh();
}

void FileList::SetPattern(const std::string& pattern) {
    pattern_ = pattern;
    Refresh();
}

void FileList::Refresh() {
    std::vector<std::string> names;
    if (!path_.empty()) {
        if (auto listed = DriveWorld::Current().ListFiles(path_, pattern_))
            names = std::move(*listed);
    }
    if (names == names_ && ListCount() == static_cast<int>(names_.size())) {
        // The same files: the list shows what a refill would, without being rebuilt.
        ForgetSelection();
        return;
    }
    setUpdatesEnabled(false);
    Clear();
    QStringList items;
    items.reserve(static_cast<int>(names.size()));
    for (const std::string& n : names)
        items.push_back(QString::fromStdString(n));
    addItems(items);
    names_ = std::move(names);
    setUpdatesEnabled(true);
}

} // namespace vellum::platform
