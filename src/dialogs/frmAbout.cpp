#include "dialogs/frmAbout.h"

#include "dialogs/DialogText.h"
#include "platform/qt/Panel3D.h"
#include "platform/qt/TwipsGeometry.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <cstdio>
#include <cstdlib>

namespace vellum {
namespace {

constexpr const char* kVersion = "1.03";

// The program icon: the application's own, else the one of the icon resource (vb_icons), the
// installed theme's, or a standard one.
QIcon ProgramIcon(const QWidget* w) {
    QIcon icon = QApplication::windowIcon();
    const QString resource = QStringLiteral(":/icons/org.vellumbox.Vellumbox-32.png");
    if (icon.isNull() && QFile::exists(resource))
        icon = QIcon(resource);
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("org.vellumbox.Vellumbox"));
    if (icon.isNull())
        icon = w->style()->standardIcon(QStyle::SP_ComputerIcon);
    return icon;
}

} // namespace

std::string VerMake(std::int16_t intVer) {
    int value = intVer;
    int magnitude = std::abs(value);
    char text[16];
    std::snprintf(text, sizeof text, "%s%d.%02d", value < 0 ? "-" : "", magnitude / 100,
                  magnitude % 100);
    return text;
}

frmAbout::frmAbout(DialogContext& ctx, QWidget* parent)
    : LifecycleDialog(ctx, {"About_Left", "About_Top"}, 12000, parent) {
    using platform::SetTwipsGeometry;
    setObjectName("frmAbout");
    setWindowTitle("About");
    resize(platform::ToPixels(this, 3375), platform::ToPixels(this, 2430));
    setFixedSize(size());

    pnlAbout = new platform::Panel3D(this);
    SetTwipsGeometry(pnlAbout, 0, 0, 3375, 2415);
    auto label = [this](const char* name, int left, int top, int width, int height) {
        auto* l = new QLabel(pnlAbout);
        l->setObjectName(name);
        SetTwipsGeometry(l, left, top, width, height);
        return l;
    };
    lblAboutProgName = label("lblAboutProgName", 120, 120, 3255, 255);
    lblAboutVersion = label("lblAboutVersion", 120, 360, 3135, 255);
    lblAboutTitle = label("lblAboutTitle", 120, 600, 3135, 255);
    lblAboutTitle->setText(Q("自己解凍ﾌｧｲﾙ連続作成ﾌﾟﾛｸﾞﾗﾑ"));
    imgAbout = label("imgAbout", 240, 840, 480, 480);
    imgAbout->setPixmap(ProgramIcon(this).pixmap(32, 32));
    imgAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAboutName = label("lblAboutName", 960, 840, 2295, 255);
    lblAboutName->setText(Q("Copyright (C) Vellumbox"));
    lblVer[0] = label("lblVer0", 120, 1320, 3135, 255);
    lblVer[1] = label("lblVer1", 120, 1560, 3135, 255);
    btnOK = new QPushButton(Q("ＯＫ"), pnlAbout);
    btnOK->setObjectName("btnOK");
    SetTwipsGeometry(btnOK, 120, 1920, 3135, 375);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    SetKeyButtons(btnOK, nullptr);

    // Load steps.
    ApplyFontTo({this, pnlAbout, btnOK, lblAboutTitle, lblAboutName, lblAboutVersion, lblVer[0],
                 lblVer[1], lblAboutProgName});
    ReadPositionKeys();
    lblAboutVersion->setText(Q(std::string("Ver.") + kVersion));
    lblAboutProgName->setText(Q("Vellumbox for Win16"));
    FillLibraryLines();
}

void frmAbout::FillLibraryLines() {
    const AppSettings& s = ctx_.settings;
    std::size_t index = 0;
    if (s.LzhProfile.Available)
        lblVer[index++]->setText(Q("UNLHA.DLL Ver." + VerMake(s.LzhProfile.Ver)));
    if (s.CabProfile.Available)
        lblVer[index++]->setText(Q("CAB.DLL   Ver." + VerMake(s.CabProfile.Ver)));
    for (; index < lblVer.size(); ++index)
        lblVer[index]->clear();
}

} // namespace vellum
