#include "app/ListAdapters.h"

#include "dosworld/DriveWorld.h"
#include "platform/qt/DriveList.h"
#include "platform/qt/FileList.h"
#include "platform/qt/FolderList.h"

namespace vellum::app {

int QueueAdapter::Count() const {
    return box_.ListCount();
}
std::string QueueAdapter::Entry(int index) const {
    return box_.List(index);
}
void QueueAdapter::Append(const std::string& entry) {
    box_.AddItem(entry);
}
void QueueAdapter::RemoveAt(int index) {
    box_.RemoveItem(index);
}
void QueueAdapter::Clear() {
    box_.Clear();
}
bool QueueAdapter::Selected(int index) const {
    return box_.Selected(index);
}
void QueueAdapter::SetSelected(int index, bool selected) {
    box_.SetSelected(index, selected);
}
int QueueAdapter::FocusIndex() const {
    return box_.ListIndex();
}

int FileAdapter::Count() const {
    return files_.ListCount();
}
std::string FileAdapter::Name(int index) const {
    return files_.List(index);
}
bool FileAdapter::Selected(int index) const {
    return files_.Selected(index);
}
void FileAdapter::ClearSelection() {
    files_.SelectAll(false);
}

std::string PanelAdapter::Drive() const {
    return drive_.DriveText();
}

bool PanelAdapter::SelectDrive(const std::string& driveOrPath) {
    if (!drive_.SetDrive(driveOrPath))
        return false;
    return platform::DriveWorld::Current().IsReady(drive_.Drive()) && folder_.Path().size() >= 1 &&
           std::toupper(folder_.Path()[0]) == drive_.Drive();
}

void PanelAdapter::ShowDrive(const std::string& driveOrPath) {
    if (!driveOrPath.empty())
        drive_.ShowDrive(driveOrPath[0]);
}

std::string PanelAdapter::Folder() const {
    return folder_.Path();
}

bool PanelAdapter::OpenFolder(const std::string& dosPath) {
    return folder_.SetPath(dosPath);
}

} // namespace vellum::app
