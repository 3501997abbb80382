#include "selection/FolderPanel.h"

#include "common/PathText.h"

namespace vellum::selection {

bool Drive_Change(PanelLists& side, const std::string& drive) {
    if (side.OpenFolder(drive))
        return true;
    side.ShowDrive(side.Folder());
    return false;
}

void Folder_Restore(PanelLists& side, const std::string& folder, const std::string& working) {
    bool ok = side.SelectDrive(folder);
    ok = side.OpenFolder(folder) && ok;
    if (!ok) {
        side.SelectDrive(working);
        side.OpenFolder(working);
    }
}

void Panel_Copy(const PanelLists& from, PanelLists& to) {
    to.SelectDrive(from.Drive());
    to.OpenFolder(from.Folder());
}

void Dir_Copy(PanelLists& source, const std::string& entry) {
    std::string dir = Dir_Get(entry);
    if (dir.empty())
        return;
    source.SelectDrive(dir);
    source.OpenFolder(dir);
}

std::string DestinationText(const std::string& folder) {
    std::string d = Path_Upper(folder);
    if (d.empty() || d.back() != '\\')
        d += '\\';
    return Path_Short(d);
}

} // namespace vellum::selection
