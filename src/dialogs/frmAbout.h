#pragma once

#include "dialogs/LifecycleDialog.h"

#include <array>
#include <cstdint>
#include <string>

class QFrame;
class QLabel;
class QPushButton;

namespace vellum {

// A library version number as text: 102 gives "1.02", -5 gives "-0.05".
std::string VerMake(std::int16_t intVer);

// "About": program name and version, and the versions of the libraries found at start-up.
class frmAbout : public LifecycleDialog {
    Q_OBJECT
public:
    explicit frmAbout(DialogContext& ctx, QWidget* parent = nullptr);

protected:
    void Activate() override {}

private:
    void FillLibraryLines();

    QFrame* pnlAbout;
    QLabel* lblAboutProgName;
    QLabel* lblAboutVersion;
    QLabel* lblAboutTitle;
    QLabel* imgAbout;
    QLabel* lblAboutName;
    std::array<QLabel*, 2> lblVer;
    QPushButton* btnOK;
};

} // namespace vellum
