// frmMain: making the window, its controls and its menu bar.
#include "app/frmMain.h"

#include "app/LogView.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmDefault.h"
#include "dialogs/frmMkdir.h"
#include "dialogs/frmOption.h"
#include "dosworld/DriveWorld.h"
#include "platform/qt/DriveList.h"
#include "platform/qt/ExtendedListBox.h"
#include "platform/qt/FileList.h"
#include "platform/qt/FolderList.h"
#include "platform/qt/Panel3D.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/TwipsGeometry.h"
#include "selection/CmdLineLoad.h"
#include "selection/FolderPanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace vellum {

using platform::SetTwipsGeometry;

// The conversion step with the loaded library.
class frmMain::LibraryConverter : public sfx::EntryConverter {
public:
    explicit LibraryConverter(sfx::Converter& c) : c_(c) {}
    std::int16_t Exe_Make(const std::string& archive, const std::string& outdir,
                          std::int16_t kind) override {
        return c_.Exe_Make(archive, outdir, kind);
    }

private:
    sfx::Converter& c_;
};

namespace {

template <typename T> T* Named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

frmMain::frmMain(MainServices services, std::string commandLine, QWidget* parent)
    : frmMain(services,
              commandLine.empty() ? std::vector<std::string>{}
                                  : std::vector<std::string>{std::move(commandLine)},
              parent) {}

frmMain::frmMain(MainServices services, std::vector<std::string> arguments, QWidget* parent)
    : QMainWindow(parent), services_(services), arguments_(std::move(arguments)),
      commandLine_(selection::CmdLine_Text(arguments_)),
      converter_(settings_, library_, log_, services_.messages),
      libraryConverter_(std::make_unique<LibraryConverter>(converter_)),
      batch_(*this, services_.converter ? *services_.converter : *libraryConverter_),
      context_{settings_, store_, *this, services_.messages, services_.help} {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vellumbox"));
    setProperty("helpContextId", kHelpContextId);
    setAcceptDrops(true);
    BuildControls();
    BuildMenus();
    settleTimer_.setInterval(20);
    connect(&settleTimer_, &QTimer::timeout, this, &frmMain::SettleOuterGeometry);
    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] {
        dlbDirOut->Refresh();
        sinceRefresh_.start();
    });
    qApp->installEventFilter(this);
}

frmMain::~frmMain() {
    qApp->removeEventFilter(this);
    CloseDialogs();
}

void frmMain::BuildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    client_->installEventFilter(this);

    pnlDown = Named(new platform::Panel3D(client_), "pnlDown");
    pnlLeft = Named(new platform::Panel3D(client_), "pnlLeft");
    pnlRight = Named(new platform::Panel3D(client_), "pnlRight");
    SetTwipsGeometry(pnlDown, 0, 0, 6240, 630);
    SetTwipsGeometry(pnlLeft, 0, 630, 3135, 4335);
    SetTwipsGeometry(pnlRight, 3135, 630, 3075, 4335);

    const char* vellumNames[] = {"btnVellum0", "btnVellum1", "btnVellum2"};
    const char* captions[] = {"ＤＯＳ", "Ｗｉｎ１６", "Ｗｉｎ３２"};
    for (int i = 0; i < 3; ++i) {
        btnVellum[i] =
            Named(new QPushButton(QString::fromUtf8(captions[i]), pnlDown), vellumNames[i]);
        SetTwipsGeometry(btnVellum[i], 120 + 1200 * i, 120, 1200, 375);
        connect(btnVellum[i], &QPushButton::clicked, this, [this, i] { btnVellum_Click(i); });
    }
    btnCancel = Named(new QPushButton(QString::fromUtf8("作成中断"), pnlDown), "btnCancel");
    SetTwipsGeometry(btnCancel, 4920, 120, 1200, 375);
    connect(btnCancel, &QPushButton::clicked, this, &frmMain::btnCancel_Click);

    lblDriveIn = Named(new QLabel(QString::fromUtf8("圧縮ファイル名"), pnlLeft), "lblDriveIn");
    SetTwipsGeometry(lblDriveIn, 120, 40, 1365, 195);
    dlbDriveIn = Named(new platform::DriveList(pnlLeft), "dlbDriveIn");
    SetTwipsGeometry(dlbDriveIn, 120, 280, 2775, 315);
    dlbDirIn = Named(new platform::FolderList(pnlLeft), "dlbDirIn");
    SetTwipsGeometry(dlbDirIn, 120, 720, 2775, 930);
    flbFileIn = Named(new platform::FileList(pnlLeft), "flbFileIn");
    SetTwipsGeometry(flbFileIn, 120, 1800, 2775, 840);

    auto picture = [&](const char* name, const char* icon, QStyle::StandardPixmap fallback,
                       QWidget* panel, int l, int t, int w, int h) {
        auto* b =
            Named(new platform::PictureButton(QString::fromLatin1(icon), fallback, panel), name);
        SetTwipsGeometry(b, l, t, w, h);
        return b;
    };
    btnOneAdd = picture("btnOneAdd", "go-down", QStyle::SP_ArrowDown, pnlLeft, 120, 2880, 495, 375);
    btnAllAdd = picture("btnAllAdd", "go-bottom", QStyle::SP_MediaSeekForward, pnlLeft, 720, 2880,
                        495, 375);
    btnOneDel = picture("btnOneDel", "list-remove", QStyle::SP_DialogDiscardButton, pnlLeft, 1320,
                        2880, 495, 375);
    btnAllDel =
        picture("btnAllDel", "edit-clear", QStyle::SP_TrashIcon, pnlLeft, 1920, 2880, 495, 375);
    btnDirCopy = picture("btnDirCopy", "go-up", QStyle::SP_FileDialogToParent, pnlLeft, 2640, 2880,
                         375, 255);
    ltbKaitouIn = Named(new platform::ExtendedListBox(pnlLeft), "ltbKaitouIn");
    SetTwipsGeometry(ltbKaitouIn, 120, 3360, 2775, 840);
    btnDirOutCopy =
        picture("btnDirOutCopy", "go-next", QStyle::SP_ArrowRight, pnlLeft, 2520, 10, 375, 250);

    btnDirInCopy =
        picture("btnDirInCopy", "go-previous", QStyle::SP_ArrowLeft, pnlRight, 120, 10, 375, 250);
    lblDriveOut =
        Named(new QLabel(QString::fromUtf8("自己解凍ﾌｧｲﾙ格納ﾌｫﾙﾀﾞ名"), pnlRight), "lblDriveOut");
    SetTwipsGeometry(lblDriveOut, 600, 45, 2310, 195);
    dlbDriveOut = Named(new platform::DriveList(pnlRight), "dlbDriveOut");
    SetTwipsGeometry(dlbDriveOut, 120, 280, 2775, 315);
    dlbDirOut = Named(new platform::FolderList(pnlRight), "dlbDirOut");
    SetTwipsGeometry(dlbDirOut, 120, 720, 2775, 930);
    txbDirOutPath = Named(new QLineEdit(pnlRight), "txbDirOutPath");
    txbDirOutPath->setReadOnly(true);
    SetTwipsGeometry(txbDirOutPath, 120, 1800, 2775, 375);
    lstExec = Named(new app::LogView(log_, pnlRight), "lstExec");
    SetTwipsGeometry(lstExec, 120, 2280, 2775, 1815);

    // Nothing else tells what an icon does: each says it in the help file's words.
    for (auto [button, tip] : {std::pair{btnOneAdd, "選んだファイルをリストに追加"},
                               {btnAllAdd, "一覧の全てのファイルを追加"},
                               {btnOneDel, "リストで選んだものを削除"},
                               {btnAllDel, "リストを全て削除 (確認なし)"},
                               {btnDirCopy, "リストで選んでいるファイルのフォルダを左側に開く"},
                               {btnDirOutCopy, "左のフォルダを右へコピー"},
                               {btnDirInCopy, "右のフォルダを左へコピー"}})
        button->setToolTip(QString::fromUtf8(tip));

    queue_ = std::make_unique<app::QueueAdapter>(*ltbKaitouIn);
    files_ = std::make_unique<app::FileAdapter>(*flbFileIn);
    sideIn_ = std::make_unique<app::PanelAdapter>(*dlbDriveIn, *dlbDirIn);
    sideOut_ = std::make_unique<app::PanelAdapter>(*dlbDriveOut, *dlbDirOut);

    // The lists open the working folder when they are made, as the old controls did.
    const std::string working = platform::DriveWorld::Current().WorkingFolder();
    dlbDirIn->SetPath(working);
    dlbDirOut->SetPath(working);
    flbFileIn->SetPattern("*.LZH");
    flbFileIn->SetPath(dlbDirIn->Path());

    connect(dlbDriveIn, &platform::DriveList::driveChanged, this, &frmMain::DriveIn_Change);
    connect(dlbDriveOut, &platform::DriveList::driveChanged, this, &frmMain::DriveOut_Change);
    connect(dlbDriveIn, &platform::DriveList::returnPressed, this,
            [this] { dlbDirIn->setFocus(); });
    connect(dlbDriveOut, &platform::DriveList::returnPressed, this,
            [this] { dlbDirOut->setFocus(); });
    connect(dlbDirIn, &platform::FolderList::pathChanged, this, [this] {
        flbFileIn->SetPath(dlbDirIn->Path());
        Button_Check();
    });
    connect(dlbDirOut, &platform::FolderList::pathChanged, this, [this] {
        txbDirOutPath->setText(
            QString::fromStdString(selection::DestinationText(dlbDirOut->Path())));
    });
    connect(btnOneAdd, &QToolButton::clicked, this, &frmMain::btnOneAdd_Click);
    connect(btnAllAdd, &QToolButton::clicked, this, &frmMain::btnAllAdd_Click);
    connect(btnOneDel, &QToolButton::clicked, this, &frmMain::btnOneDel_Click);
    connect(btnAllDel, &QToolButton::clicked, this, &frmMain::btnAllDel_Click);
    connect(btnDirCopy, &QToolButton::clicked, this, &frmMain::btnDirCopy_Click);
    connect(btnDirOutCopy, &QToolButton::clicked, this, &frmMain::btnDirOutCopy_Click);
    connect(btnDirInCopy, &QToolButton::clicked, this, &frmMain::btnDirInCopy_Click);
}

void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto top = [&](const char* name, const char* caption, int help, void (frmMain::*slot)()) {
        QAction* a = bar->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setData(help);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuExit = top("mnuExit", "E(&x)it", 6000, &frmMain::mnuExit_Click);
    mnuFont = top("mnuFont", "Fon(&t)", 7000, &frmMain::mnuFont_Click);
    mnuLog = bar->addMenu(QStringLiteral("(&L)og"));
    mnuLog->setObjectName(QStringLiteral("mnuLog"));
    mnuLog->menuAction()->setObjectName(QStringLiteral("mnuLogAction"));
    mnuLog->menuAction()->setData(8000);
    mnuLogCopy = mnuLog->addAction(QStringLiteral("Log(&C)opy"));
    mnuLogCopy->setObjectName(QStringLiteral("mnuLogCopy"));
    connect(mnuLogCopy, &QAction::triggered, this, &frmMain::mnuLogCopy_Click);
    mnuLogSave = mnuLog->addAction(QStringLiteral("Log(&S)ave"));
    mnuLogSave->setObjectName(QStringLiteral("mnuLogSave"));
    connect(mnuLogSave, &QAction::triggered, this, &frmMain::mnuLogSave_Click);
    mnuDefault = top("mnuDefault", "(&D)efault", 9000, &frmMain::mnuDefault_Click);
    mnuOption = top("mnuOption", "(&O)ption", 10000, &frmMain::mnuOption_Click);
    mnuMkdir = top("mnuMkdir", "M(&k)dir", 11000, &frmMain::mnuMkdir_Click);
    mnuHelp = top("mnuHelp", "(&H)elp", 13000, &frmMain::mnuHelp_Click);
    mnuAbout = top("mnuAbout", "(&A)bout", 12000, &frmMain::mnuAbout_Click);
    // The menu bar keeps the desktop's font when the window gets the font settings.
    QFont f = QApplication::font(bar);
    f.setFamily(f.family());
    f.setPointSizeF(qMin(f.pointSizeF(), 9.0));
    f.setBold(f.bold());
    f.setItalic(f.italic());
    bar->setFont(f);
    // Eight items in the design width of 6240 twips: keep their padding small.
    bar->setStyleSheet(QStringLiteral("QMenuBar::item { padding: 2px 2px; }"));
}

} // namespace vellum
