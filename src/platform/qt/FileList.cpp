#include "platform/qt/FileList.h"

#include "platform/DriveWorld.h"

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
    setUpdatesEnabled(false);
    Clear();
    if (!path_.empty()) {
        if (auto names = DriveWorld::Current().ListFiles(path_, pattern_)) {
            QStringList items;
            items.reserve(static_cast<int>(names->size()));
            for (const std::string& n : *names)
                items.push_back(QString::fromStdString(n));
            addItems(items);
        }
    }
    setUpdatesEnabled(true);
}

} // namespace vellum::platform
