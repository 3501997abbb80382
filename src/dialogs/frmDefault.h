#pragma once

#include "dialogs/LifecycleDialog.h"

#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vellum::platform {
class DriveList;
class FolderList;
} // namespace vellum::platform

namespace vellum {

// "Default": the default source and output folders and whether the main window starts there.
class frmDefault : public LifecycleDialog {
    Q_OBJECT
public:
    explicit frmDefault(DialogContext& ctx, QWidget* parent = nullptr);

protected:
    void Activate() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // One of the two columns: source (In) or output (Out).
    struct Column {
        QFrame* pnl;
        QCheckBox* cbxDrive;
        QLabel* lblDrive;
        platform::DriveList* dlbDrive;
        QLabel* lblDir;
        platform::FolderList* dlbDir;
        QLineEdit* txbDirPath;
        std::string Sel_Dir;
    };

    void MakeColumn(Column& c, int left, const char* suffix, const char* driveCaption);
    void Font_Apply();
    void Changed();
    void EnableColumn(Column& c, bool enabled);
    void DriveChanged(Column& c, char letter);
    void DirChanged(Column& c);
    bool Fill(Column& c, const std::string& dir, bool yuko);
    void Layout();

    bool Change_Flag = false;
    Column in_;
    Column out_;
    QFrame* pnlDown;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

} // namespace vellum
