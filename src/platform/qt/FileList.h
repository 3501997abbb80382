#pragma once

#include "platform/qt/ExtendedListBox.h"

#include <string>
#include <vector>

namespace vellum::platform {

// The file list: the ordinary files of one folder that match a ";"-separated wildcard pattern,
// sorted without regard to case; hidden and system files are left out. Extended selection.
class FileList : public ExtendedListBox {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    const std::string& Path() const { return path_; }
    const std::string& Pattern() const { return pattern_; }
    // Both re-read the folder; the selection is gone with the old contents.
    void SetPath(const std::string& dosFolder);
    void SetPattern(const std::string& pattern);
    void Refresh();

private:
    std::string path_;
    std::string pattern_ = "*.*";
    std::vector<std::string> names_; // as listed
};

} // namespace vellum::platform
