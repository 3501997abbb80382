#include "dialogs/frmMkdir.h"

#include "common/PathText.h"
#include "dialogs/DialogText.h"
#include "dialogs/MkdirLayout.h"
#include "dosworld/DriveWorld.h"
#include "platform/qt/Panel3D.h"
#include "platform/qt/TwipsGeometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace vellum {

namespace {

constexpr const char* kBackslashMessage = "ディレクトリ名には￥は使用できません";
constexpr const char* kSpaceMessage = "ディレクトリ名にはスペースは使用できません";
constexpr const char* kFailedMessage = "ﾃﾞｨﾚｸﾄﾘは作成できませんでした。";

} // namespace

frmMkdir::frmMkdir(DialogContext& ctx, QWidget* parent)
    : LifecycleDialog(ctx, {"Mkdir_Left", "Mkdir_Top", "Mkdir_Width", nullptr, 100, 100, 4000},
                      11000, parent) {
    using platform::SetTwipsGeometry;
    setObjectName("frmMkdir");
    setWindowTitle("Mkdir");
    resize(platform::ToPixels(this, 4575), platform::ToPixels(this, 1575));

    pnlMkdirUp = new platform::Panel3D(this);
    pnlMkdirUp->setObjectName("pnlMkdirUp");
    SetTwipsGeometry(pnlMkdirUp, 0, 0, 4575, 975);
    pnlMkdirDown = new platform::Panel3D(this);
    pnlMkdirDown->setObjectName("pnlMkdirDown");
    SetTwipsGeometry(pnlMkdirDown, 0, 960, 4575, 615);
    auto label = [this](const char* name, int left, int top, int width) {
        auto* l = new QLabel(pnlMkdirUp);
        l->setObjectName(name);
        SetTwipsGeometry(l, left, top, width, 180);
        return l;
    };
    lblMkdirGen = label("lblMkdirGen", 120, 120, 2250);
    lblMkdirGenDir = label("lblMkdirGenDir", 2640, 120, 1020);
    lblMkdirName = label("lblMkdirName", 120, 480, 1350);
    tbxMkdir = new QLineEdit(pnlMkdirUp);
    tbxMkdir->setObjectName("tbxMkdir");
    SetTwipsGeometry(tbxMkdir, 2640, 480, 1815, 270);
    btnOk = new QPushButton(Q("実行"), pnlMkdirDown);
    btnOk->setObjectName("btnOk");
    SetTwipsGeometry(btnOk, 3360, 120, 1095, 375);
    btnCancel = new QPushButton(Q("ｷｬﾝｾﾙ"), pnlMkdirDown);
    btnCancel->setObjectName("btnCancel");
    SetTwipsGeometry(btnCancel, 2160, 120, 1095, 375);
    SetKeyButtons(btnOk, btnCancel);
    setTabOrder(tbxMkdir, btnOk);
    setTabOrder(btnOk, btnCancel);

    connect(tbxMkdir, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnOk->setEnabled(!text.isEmpty()); });
    connect(btnOk, &QPushButton::clicked, this, &frmMkdir::Create);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load steps.
    ApplyFontTo({this, pnlMkdirUp, pnlMkdirDown, lblMkdirGen, lblMkdirGenDir, lblMkdirName,
                 tbxMkdir, btnOk, btnCancel});
    designHeight_ = height();
    setFixedHeight(designHeight_);
    ReadPositionKeys();
    lblMkdirGen->setText(Q("自己解凍ﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘ:"));
    lblMkdirName->setText(Q("作成ﾃﾞｨﾚｸﾄﾘ名："));
    // A font larger than the design's would cut the captions off: the labels grow to fit.
    for (QLabel* l : {lblMkdirGen, lblMkdirName})
        l->resize(std::max(l->width(), l->sizeHint().width()),
                  std::max(l->height(), l->sizeHint().height()));
    lblMkdirGenDir->resize(lblMkdirGenDir->width(),
                           std::max(lblMkdirGenDir->height(), lblMkdirGenDir->sizeHint().height()));
}

bool frmMkdir::DirName_Check(const std::string& name) {
    // UTF-8: no byte of a multibyte character equals '\' or ' '.
    std::string::size_type slash = name.find('\\');
    if (slash != std::string::npos && slash != name.size() - 1) {
        ctx_.messages.Show(kBackslashMessage);
        return false;
    }
    if (name.find(' ') != std::string::npos) {
        ctx_.messages.Show(kSpaceMessage);
        return false;
    }
    return true;
}

void frmMkdir::Activate() {
    parentFolder_ = Path_Upper(ctx_.main.DestinationFolder());
    lblMkdirGenDir->setText(Q(Path_Short(parentFolder_)));
    tbxMkdir->clear();
    tbxMkdir->setFocus();
    btnOk->setEnabled(false);
}

void frmMkdir::Create() {
    std::string name = S(tbxMkdir->text());
    if (!DirName_Check(name)) {
        tbxMkdir->setFocus();
        return;
    }
    std::string path = parentFolder_;
    if (path.empty() || path.back() != '\\')
        path += '\\';
    path += name;
    if (path.back() == '\\')
        path.pop_back();
    if (platform::DriveWorld::Current().MakeFolder(path)) {
        ctx_.main.SetDestinationFolder(path);
        ctx_.main.Path_Check();
    } else {
        ctx_.messages.Show(kFailedMessage);
    }
    accept();
}

void frmMkdir::resizeEvent(QResizeEvent* event) {
    LifecycleDialog::resizeEvent(event);
    using namespace platform;
    if (designHeight_ > 0 && height() != designHeight_)
        resize(width(), designHeight_);
    int w = ToTwips(this, width());
    SetTwipsWidth(pnlMkdirUp, w);
    SetTwipsWidth(pnlMkdirDown, w);
    MkdirLayoutResult r = MkdirLayout(
        {w, TwipsLeft(lblMkdirGenDir), TwipsWidth(btnOk), TwipsLeft(btnOk), TwipsWidth(btnCancel)});
    if (r.textWidth)
        SetTwipsWidth(tbxMkdir, *r.textWidth);
    if (r.okLeft)
        SetTwipsLeft(btnOk, *r.okLeft);
    if (r.cancelLeft)
        SetTwipsLeft(btnCancel, *r.cancelLeft);
}

} // namespace vellum
