#pragma once

#include <QListWidget>

#include <string>
#include <vector>

namespace vellum::platform {

// The folder list: the folders from the drive's root down to the open folder, then the open
// folder's subfolders. Lines are addressed by position: the open folder is -1, its parent -2
// and so on up to the root; the subfolders are 0, 1, 2 ... One line is highlighted; after a
// change of folder it is the open folder. Enter opens the highlighted line, Backspace the line
// above it (nothing above the root), a double click the line clicked.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The open folder: "C:\" or "C:\A\B", each name in its real case.
    const std::string& Path() const { return path_; }
    // Opens a folder ("C:" opens the drive's current folder). False, with nothing changed, when
    // it does not exist or its drive is not ready. Emits pathChanged when the path changes.
    bool SetPath(const std::string& dosPath);
    // Re-reads the subfolders of the open folder from disk. When the open folder has gone, the
    // nearest folder above it that still exists opens (pathChanged).
    void Refresh();

    // The highlighted position; SetListIndex highlights one.
    int ListIndex() const;
    void SetListIndex(int position);
    // Number of subfolders (positions 0 .. ListCount()-1).
    int ListCount() const { return static_cast<int>(subfolders_.size()); }
    // Position of the root line (-1 at the root itself).
    int TopPosition() const { return -static_cast<int>(parts_.size()) - 1; }
    // The full path of a position; empty when there is none.
    std::string List(int position) const;

    // Opens the highlighted line; opens the line above the highlighted one.
    void OpenHighlighted();
    void OpenAbove();

signals:
    void pathChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Load(const std::string& canonical);
    void Fill();
    void OpenNearestAbove();
    int RowOf(int position) const { return position + static_cast<int>(parts_.size()) + 1; }

    std::string path_;
    char drive_ = 0;
    std::vector<std::string> parts_;
    std::vector<std::string> subfolders_;
};

} // namespace vellum::platform
