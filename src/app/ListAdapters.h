#pragma once

#include "selection/FolderPanel.h"
#include "selection/QueueList.h"

namespace vellum::platform {
class DriveList;
class ExtendedListBox;
class FileList;
class FolderList;
} // namespace vellum::platform

namespace vellum::app {

// The queue list box as the queue operations see it.
class QueueAdapter : public selection::QueueList {
public:
    explicit QueueAdapter(platform::ExtendedListBox& box) : box_(box) {}
    int Count() const override;
    std::string Entry(int index) const override;
    void Append(const std::string& entry) override;
    void RemoveAt(int index) override;
    void Clear() override;
    bool Selected(int index) const override;
    void SetSelected(int index, bool selected) override;
    int FocusIndex() const override;

private:
    platform::ExtendedListBox& box_;
};

// The source file list as the add operations see it.
class FileAdapter : public selection::FileSource {
public:
    explicit FileAdapter(platform::FileList& files) : files_(files) {}
    int Count() const override;
    std::string Name(int index) const override;
    bool Selected(int index) const override;
    void ClearSelection() override;

private:
    platform::FileList& files_;
};

// One side's drive list and folder list.
class PanelAdapter : public selection::PanelLists {
public:
    PanelAdapter(platform::DriveList& drive, platform::FolderList& folder)
        : drive_(drive), folder_(folder) {}
    std::string Drive() const override;
    bool SelectDrive(const std::string& driveOrPath) override;
    void ShowDrive(const std::string& driveOrPath) override;
    std::string Folder() const override;
    bool OpenFolder(const std::string& dosPath) override;

private:
    platform::DriveList& drive_;
    platform::FolderList& folder_;
};

} // namespace vellum::app
