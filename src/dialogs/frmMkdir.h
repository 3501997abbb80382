#pragma once

#include "dialogs/LifecycleDialog.h"

#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vellum {

// "Mkdir": creates a folder inside the destination folder and makes it the destination.
class frmMkdir : public LifecycleDialog {
    Q_OBJECT
public:
    explicit frmMkdir(DialogContext& ctx, QWidget* parent = nullptr);

    // True when the name may be used; otherwise shows why and gives false.
    bool DirName_Check(const std::string& name);

protected:
    void Activate() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Create();

    std::string parentFolder_;
    int designHeight_ = 0;
    QFrame* pnlMkdirUp;
    QFrame* pnlMkdirDown;
    QLabel* lblMkdirGen;
    QLabel* lblMkdirGenDir;
    QLabel* lblMkdirName;
    QLineEdit* tbxMkdir;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

} // namespace vellum
