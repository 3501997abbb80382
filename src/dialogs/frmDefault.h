#pragma once

#include "dialogs/LifecycleDialog.h"

#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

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
    struct Column;
    void Font_Apply();
    void Layout();

    bool Change_Flag = false;
    std::string Sel_DirIn;
    std::string Sel_DirOut;
    QFrame* pnlLeft;
    QFrame* pnlRight;
    QFrame* pnlDown;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

} // namespace vellum
