#pragma once

#include "dialogs/LifecycleDialog.h"

class QCheckBox;
class QFrame;
class QPushButton;

namespace vellum {

// "Option": which archive kinds and extensions are offered, and the Nozoku switch.
class frmOption : public LifecycleDialog {
    Q_OBJECT
public:
    explicit frmOption(DialogContext& ctx, QWidget* parent = nullptr);

protected:
    void Activate() override;

private:
    void Font_Apply();
    void Check_Load();
    void Check_Save();
    void Check_Init();
    void Check_Enable();
    void Changed();
    void SetLzhSubVisible(bool visible);

    bool Change_Flag = false;
    QFrame* pnlOption;
    QCheckBox* ckbLZH;
    QFrame* pnlLZH;
    QCheckBox* ckbLZH_EXE;
    QCheckBox* ckbLZH_X;
    QCheckBox* ckbLZH_LHA;
    QCheckBox* ckbCAB;
    QFrame* pnlCAB;
    QCheckBox* ckbCAB_EXE;
    QCheckBox* ckbUCase;
    QCheckBox* ckbNozoku;
    QPushButton* btnInit;
    QPushButton* btnCancel;
    QPushButton* btnOk;
};

} // namespace vellum
