#include "dialogs/frmOption.h"

#include "dialogs/DialogText.h"
#include "platform/qt/Panel3D.h"
#include "platform/qt/TwipsGeometry.h"

#include <QCheckBox>
#include <QPushButton>

namespace vellum {
namespace {

int Bool_Check(bool value) {
    return value ? 1 : 0;
}

bool Check_Bool(int value) {
    return value == 1;
}

int Value(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

void SetValue(QCheckBox* box, int value) {
    box->setChecked(value == 1);
}

} // namespace

frmOption::frmOption(DialogContext& ctx, QWidget* parent)
    : LifecycleDialog(ctx, {"Option_Left", "Option_Top"}, 10000, parent) {
    using platform::SetTwipsGeometry;
    setObjectName("frmOption");
    setWindowTitle("Option");
    resize(platform::ToPixels(this, 4095), platform::ToPixels(this, 2955));
    setFixedSize(size());

    pnlOption = new platform::Panel3D(this);
    pnlOption->setObjectName("pnlOption");
    SetTwipsGeometry(pnlOption, 0, 0, 4095, 2955);
    auto box = [](QWidget* parent, const char* name, const char* caption, int left, int top,
                  int width) {
        auto* b = new QCheckBox(Q(caption), parent);
        b->setObjectName(name);
        SetTwipsGeometry(b, left, top, width, 255);
        return b;
    };
    auto frame = [this](const char* name, int top) {
        auto* f = new QFrame(pnlOption);
        f->setObjectName(name);
        f->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        SetTwipsGeometry(f, 240, top, 3735, 375);
        return f;
    };
    ckbLZH = box(pnlOption, "ckbLZH", "LZH圧縮ファイル作成対象(.LZH)", 120, 120, 3855);
    pnlLZH = frame("pnlLZH", 420);
    ckbLZH_EXE = box(pnlLZH, "ckbLZH_EXE", ".EXE", 120, 60, 975);
    ckbLZH_X = box(pnlLZH, "ckbLZH_X", ".X", 1200, 60, 975);
    ckbLZH_LHA = box(pnlLZH, "ckbLZH_LHA", ".LHA", 2280, 60, 975);
    ckbCAB = box(pnlOption, "ckbCAB", "CAB圧縮ファイル作成対象(.CAB)", 120, 900, 3855);
    pnlCAB = frame("pnlCAB", 1200);
    ckbCAB_EXE = box(pnlCAB, "ckbCAB_EXE", ".EXE", 120, 60, 975);
    ckbCAB_EXE->setVisible(false);
    ckbUCase = box(pnlOption, "ckbUCase", "自己解凍ファイルは大文字", 120, 1680, 3855);
    ckbNozoku = box(pnlOption, "ckbNozoku", "扱えないファイルは含まない", 120, 2010, 3855);
    auto button = [this](const char* name, const char* caption, int left) {
        auto* b = new QPushButton(Q(caption), pnlOption);
        b->setObjectName(name);
        SetTwipsGeometry(b, left, 2460, 1215, 375);
        return b;
    };
    btnInit = button("btnInit", "初期値", 120);
    btnCancel = button("btnCancel", "ｷｬﾝｾﾙ", 1440);
    btnOk = button("btnOk", "設定", 2760);
    SetKeyButtons(nullptr, nullptr);

    QWidget* order[] = {ckbLZH,   ckbLZH_EXE, ckbLZH_X,  ckbLZH_LHA, ckbCAB,   ckbCAB_EXE,
                        ckbUCase, btnOk,      btnCancel, btnInit,    ckbNozoku};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (QCheckBox* b :
         {ckbLZH, ckbLZH_EXE, ckbLZH_X, ckbLZH_LHA, ckbCAB, ckbCAB_EXE, ckbUCase, ckbNozoku})
        connect(b, &QCheckBox::toggled, this, [this] { Changed(); });
    connect(ckbLZH, &QCheckBox::toggled, this, &frmOption::SetLzhSubVisible);
    connect(btnInit, &QPushButton::clicked, this, [this] {
        Changed();
        Check_Init();
    });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (Change_Flag) {
            Check_Save();
            ctx_.main.Pattern_Make();
            ctx_.main.Clear_Cbx();
        }
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load steps.
    Font_Apply();
    ReadPositionKeys();
    ckbUCase->setEnabled(false);
    SetLzhSubVisible(false);
}

void frmOption::Activate() {
    Check_Load();
    Change_Flag = false;
    btnOk->setEnabled(false);
}

void frmOption::Font_Apply() {
    ApplyFontTo({this, ckbLZH, ckbLZH_X, ckbLZH_EXE, ckbLZH_LHA, ckbCAB, ckbCAB_EXE, ckbUCase,
                 ckbNozoku, btnCancel, btnInit, btnOk});
}

void frmOption::Changed() {
    Change_Flag = true;
    btnOk->setEnabled(true);
}

void frmOption::SetLzhSubVisible(bool visible) {
    for (QCheckBox* b : {ckbLZH_EXE, ckbLZH_X, ckbLZH_LHA})
        b->setVisible(visible);
}

void frmOption::Check_Load() {
    const AppSettings& s = ctx_.settings;
    SetValue(ckbLZH, Bool_Check(s.LzhProfile.Use));
    SetValue(ckbCAB, Bool_Check(s.CabProfile.Use));
    SetValue(ckbLZH_EXE, Bool_Check(s.LzhProfile.Exe));
    SetValue(ckbLZH_X, Bool_Check(s.LzhProfile.X));
    SetValue(ckbLZH_LHA, Bool_Check(s.LzhProfile.Lha));
    SetValue(ckbCAB_EXE, Bool_Check(s.CabProfile.Exe));
    SetValue(ckbUCase, Bool_Check(s.UCase));
    SetValue(ckbNozoku, Bool_Check(s.Nozoku));
    SetLzhSubVisible(ckbLZH->isChecked());
    Check_Enable();
}

void frmOption::Check_Save() {
    AppSettings& s = ctx_.settings;
    s.LzhProfile.Use = Check_Bool(Value(ckbLZH));
    s.CabProfile.Use = Check_Bool(Value(ckbCAB));
    s.LzhProfile.Exe = Check_Bool(Value(ckbLZH_EXE));
    s.CabProfile.Exe = Check_Bool(Value(ckbCAB_EXE));
    s.LzhProfile.X = Check_Bool(Value(ckbLZH_X));
    s.LzhProfile.Lha = Check_Bool(Value(ckbLZH_LHA));
    s.UCase = Check_Bool(Value(ckbUCase));
    s.Nozoku = Check_Bool(Value(ckbNozoku));
}

void frmOption::Check_Init() {
    SetValue(ckbLZH, 1);
    SetValue(ckbUCase, 1);
    SetValue(ckbNozoku, 1);
    for (QCheckBox* b : {ckbCAB, ckbLZH_EXE, ckbLZH_X, ckbLZH_LHA, ckbCAB_EXE})
        SetValue(b, 0);
    Check_Enable();
}

void frmOption::Check_Enable() {
    bool lzh = ctx_.settings.LzhProfile.Available;
    for (QCheckBox* b : {ckbLZH, ckbLZH_EXE, ckbLZH_X, ckbLZH_LHA})
        b->setEnabled(lzh);
    ckbCAB->setEnabled(ctx_.settings.CabProfile.Available);
}

} // namespace vellum
