#include "dialogs/frmDefault.h"

#include "common/PathText.h"
#include "dialogs/DefaultLayout.h"
#include "dialogs/DialogText.h"
#include "dosworld/DriveWorld.h"
#include "platform/qt/DriveList.h"
#include "platform/qt/FolderList.h"
#include "platform/qt/Panel3D.h"
#include "platform/qt/TwipsGeometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace vellum {
namespace {

constexpr int kDownHeight = 615;

std::string StoredForm(const std::string& path) {
    std::string s = Path_Upper(path);
    if (s.empty() || s.back() != '\\')
        s += '\\';
    return s;
}

std::string WorkingFolder() {
    return platform::DriveWorld::Current().WorkingFolder();
}

// A design height in twips, or the control's own height for its font when that is taller.
int FontHeight(QWidget* w, int designTwips) {
    return std::max(platform::ToPixels(w, designTwips), w->sizeHint().height());
}

} // namespace

frmDefault::frmDefault(DialogContext& ctx, QWidget* parent)
    : LifecycleDialog(
          ctx,
          {"Default_Left", "Default_Top", "Default_Width", "Default_Height", 100, 100, 5000, 5000},
          9000, parent) {
    setObjectName("frmDefault");
    setWindowTitle("Default");
    resize(platform::ToPixels(this, 4880), platform::ToPixels(this, 4600));
    MakeColumn(in_, 0, "In", "圧縮ﾌｧｲﾙ格納ﾄﾞﾗｲﾌﾞ名");
    MakeColumn(out_, 2440, "Out", "");
    pnlDown = new platform::Panel3D(this);
    pnlDown->setObjectName("pnlDown");
    platform::SetTwipsGeometry(pnlDown, 0, 4600 - kDownHeight, 4880, kDownHeight);
    btnOk = new QPushButton(Q("設定"), pnlDown);
    btnOk->setObjectName("btnOk");
    platform::SetTwipsGeometry(btnOk, 3665, 120, 1095, 375);
    btnCancel = new QPushButton(Q("ｷｬﾝｾﾙ"), pnlDown);
    btnCancel->setObjectName("btnCancel");
    platform::SetTwipsGeometry(btnCancel, 2450, 120, 1095, 375);
    SetKeyButtons(nullptr, btnCancel);
    QWidget* order[] = {in_.cbxDrive,  in_.dlbDrive, in_.dlbDir, out_.cbxDrive,
                        out_.dlbDrive, out_.dlbDir,  btnOk,      btnCancel};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (Change_Flag) {
            AppSettings& s = ctx_.settings;
            s.Dir_In = in_.Sel_Dir;
            s.Dir_Out = out_.Sel_Dir;
            s.Dir_In_Yuko = in_.cbxDrive->isChecked();
            s.Dir_Out_Yuko = out_.cbxDrive->isChecked();
        }
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load steps.
    Font_Apply();
    for (Column* c : {&in_, &out_}) {
        c->lblDrive->resize(c->lblDrive->width(), FontHeight(c->lblDrive, 195));
        c->dlbDrive->resize(c->dlbDrive->width(), FontHeight(c->dlbDrive, 315));
        c->lblDir->resize(c->lblDir->width(), FontHeight(c->lblDir, 195));
        c->txbDirPath->resize(c->txbDirPath->width(), FontHeight(c->txbDirPath, 300));
    }
    ReadPositionKeys();
    in_.Sel_Dir = out_.Sel_Dir = StoredForm(WorkingFolder());
    in_.lblDir->setText(Q("圧縮ﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘ名"));
    out_.lblDir->setText(Q("自己解凍ﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘ名"));
    out_.lblDrive->setText(Q("自己解凍ﾌｧｲﾙ格納ﾄﾞﾗｲﾌﾞ名"));
    Layout();
}

void frmDefault::MakeColumn(Column& c, int left, const char* suffix, const char* driveCaption) {
    using platform::SetTwipsGeometry;
    auto name = [suffix](const char* base) { return QString::fromUtf8(base) + suffix; };
    c.pnl = new platform::Panel3D(this);
    c.pnl->setObjectName(name("pnl"));
    SetTwipsGeometry(c.pnl, left, 0, 2440, 3985);
    c.cbxDrive = new QCheckBox(c.pnl);
    c.cbxDrive->setObjectName(name("cbxDrive"));
    c.cbxDrive->setFont(QApplication::font()); // keeps its own font
    SetTwipsGeometry(c.cbxDrive, 120, 50, 240, 195);
    c.lblDrive = new QLabel(Q(driveCaption), c.pnl);
    c.lblDrive->setObjectName(name("lblDrive"));
    SetTwipsGeometry(c.lblDrive, 360, 50, 1840, 195);
    c.dlbDrive = new platform::DriveList(c.pnl);
    c.dlbDrive->setObjectName(name("dlbDrive"));
    SetTwipsGeometry(c.dlbDrive, 120, 295, 2200, 315);
    c.lblDir = new QLabel(c.pnl);
    c.lblDir->setObjectName(name("lblDir"));
    SetTwipsGeometry(c.lblDir, 120, 660, 3000, 195);
    c.dlbDir = new platform::FolderList(c.pnl);
    c.dlbDir->setObjectName(name("dlbDir"));
    SetTwipsGeometry(c.dlbDir, 120, 905, 2200, 2680);
    c.txbDirPath = new QLineEdit(c.pnl);
    c.txbDirPath->setObjectName(name("txbDir") + "Path");
    c.txbDirPath->setReadOnly(true);
    c.txbDirPath->setFocusPolicy(Qt::NoFocus);
    SetTwipsGeometry(c.txbDirPath, 120, 3635, 2200, 300);

    connect(c.cbxDrive, &QCheckBox::toggled, this, [this, &c](bool on) {
        Changed();
        EnableColumn(c, on);
    });
    connect(c.dlbDrive, &platform::DriveList::driveChanged, this,
            [this, &c](char letter) { DriveChanged(c, letter); });
    connect(c.dlbDrive, &platform::DriveList::returnPressed, this, [&c] { c.dlbDir->setFocus(); });
    connect(c.dlbDir, &platform::FolderList::pathChanged, this, [this, &c] { DirChanged(c); });
}

void frmDefault::Font_Apply() {
    ApplyFontTo({this, in_.pnl, in_.lblDrive, in_.dlbDrive, in_.lblDir, in_.dlbDir, in_.txbDirPath,
                 out_.pnl, out_.lblDrive, out_.lblDir, out_.dlbDrive, out_.dlbDir, out_.txbDirPath,
                 pnlDown, btnOk, btnCancel});
}

void frmDefault::Changed() {
    Change_Flag = true;
    btnOk->setEnabled(true);
}

void frmDefault::EnableColumn(Column& c, bool enabled) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{c.lblDrive, c.dlbDrive, c.lblDir, c.dlbDir, c.txbDirPath})
        w->setEnabled(enabled);
}

void frmDefault::DriveChanged(Column& c, char letter) {
    Changed();
    if (!c.dlbDir->SetPath(std::string{letter, ':'}) && !c.dlbDir->Path().empty())
        c.dlbDrive->ShowDrive(c.dlbDir->Path()[0]);
}

void frmDefault::DirChanged(Column& c) {
    Changed();
    if (c.dlbDir->Path().empty())
        return;
    c.Sel_Dir = StoredForm(c.dlbDir->Path());
    c.txbDirPath->setText(Q(Path_Short(c.Sel_Dir)));
}

// Shows a stored folder in a column; false when it (or its drive) could not be shown and the
// working folder is shown instead.
bool frmDefault::Fill(Column& c, const std::string& dir, bool yuko) {
    bool shown = true;
    auto fallBack = [&] {
        shown = false;
        std::string cwd = WorkingFolder();
        c.dlbDrive->SetDrive(cwd);
        c.dlbDir->SetPath(cwd);
    };
    if (!c.dlbDrive->SetDrive(dir))
        fallBack();
    if (!c.dlbDir->SetPath(dir))
        fallBack();
    c.dlbDrive->ShowDrive(c.dlbDir->Path().empty() ? 0 : c.dlbDir->Path()[0]);
    DirChanged(c);
    c.cbxDrive->setChecked(yuko);
    EnableColumn(c, yuko);
    return shown;
}

void frmDefault::Activate() {
    const AppSettings& s = ctx_.settings;
    bool shown = Fill(in_, s.Dir_In, s.Dir_In_Yuko);
    shown = Fill(out_, s.Dir_Out, s.Dir_Out_Yuko) && shown;
    Change_Flag = !shown;
    btnOk->setEnabled(Change_Flag);
}

void frmDefault::resizeEvent(QResizeEvent* event) {
    LifecycleDialog::resizeEvent(event);
    Layout();
}

void frmDefault::Layout() {
    using namespace platform;
    DefaultLayoutInput in;
    in.innerWidth = ToTwips(this, width());
    in.innerHeight = ToTwips(this, height());
    in.downHeight = kDownHeight;
    in.columnHeight = TwipsHeight(in_.pnl);
    in.driveLabelLeft = TwipsLeft(in_.lblDrive);
    in.driveLabelHeight = TwipsHeight(in_.lblDrive);
    in.driveListHeight = TwipsHeight(in_.dlbDrive);
    in.dirLabelHeight = TwipsHeight(in_.lblDir);
    in.pathBoxHeight = TwipsHeight(in_.txbDirPath);
    in.okWidth = TwipsWidth(btnOk);
    in.okLeft = TwipsLeft(btnOk);
    in.cancelWidth = TwipsWidth(btnCancel);
    DefaultLayoutResult r = DefaultLayout(in);

    // pnlDown is docked to the bottom edge, the columns above it.
    SetTwipsGeometry(pnlDown, 0, in.innerHeight - kDownHeight, in.innerWidth, kDownHeight);
    for (Column* c : {&in_, &out_}) {
        SetTwipsHeight(c->pnl, r.columnHeight);
        if (r.columnWidth)
            SetTwipsWidth(c->pnl, *r.columnWidth);
        if (r.listWidth)
            for (QWidget* x :
                 std::initializer_list<QWidget*>{c->dlbDrive, c->dlbDir, c->txbDirPath})
                SetTwipsWidth(x, *r.listWidth);
        if (r.driveLabelWidth)
            SetTwipsWidth(c->lblDrive, *r.driveLabelWidth);
        if (const auto& t = r.tops) {
            SetTwipsTop(c->cbxDrive, t->checkAndDriveLabel);
            SetTwipsTop(c->lblDrive, t->checkAndDriveLabel);
            SetTwipsTop(c->dlbDrive, t->driveList);
            SetTwipsTop(c->lblDir, t->dirLabel);
            SetTwipsTop(c->dlbDir, t->dirList);
            SetTwipsHeight(c->dlbDir, t->dirListHeight);
            SetTwipsTop(c->txbDirPath, t->pathBox);
        }
    }
    SetTwipsLeft(out_.pnl, TwipsWidth(in_.pnl));
    if (r.okLeft)
        SetTwipsLeft(btnOk, *r.okLeft);
    if (r.cancelLeft)
        SetTwipsLeft(btnCancel, *r.cancelLeft);
}

} // namespace vellum
