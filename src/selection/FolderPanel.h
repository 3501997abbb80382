#pragma once

#include <string>

namespace vellum::selection {

// One side's drive list and folder list, as the panel logic sees them.
class PanelLists {
public:
    virtual ~PanelLists() = default;
    // The drive shown, as "c:".
    virtual std::string Drive() const = 0;
    // Shows the drive of a path and runs the drive change when it differs; false for a drive
    // that is not in the table.
    virtual bool SelectDrive(const std::string& driveOrPath) = 0;
    // Shows the drive without running the drive change.
    virtual void ShowDrive(const std::string& driveOrPath) = 0;
    virtual std::string Folder() const = 0;
    // Opens a folder; false when it cannot be opened.
    virtual bool OpenFolder(const std::string& dosPath) = 0;
};

// A drive change: the folder list opens the drive's current folder; when that fails the drive
// list goes back to the drive of the open folder. True when the drive opened.
bool Drive_Change(PanelLists& side, const std::string& drive);

// The starting folder of one side: its drive, then the folder. When either fails, both lists go
// to the working folder (the failed drive step is still followed by the folder attempt).
void Folder_Restore(PanelLists& side, const std::string& folder, const std::string& working);

// btnDirOutCopy / btnDirInCopy: the drive, then the folder of one side into the other.
void Panel_Copy(const PanelLists& from, PanelLists& to);

// btnDirCopy: opens the folder of a queue entry; nothing for an entry without a folder.
void Dir_Copy(PanelLists& source, const std::string& entry);

// The text of txbDirOutPath for a destination folder: Path_Short of the upper-cased path with a
// trailing "\".
std::string DestinationText(const std::string& folder);

} // namespace vellum::selection
