#include "app/frmMain.h"

#include "app/LogView.h"
#include "app/MainLayout.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmDefault.h"
#include "dialogs/frmMkdir.h"
#include "dialogs/frmOption.h"
#include "platform/DriveWorld.h"
#include "platform/qt/DriveList.h"
#include "platform/qt/ExtendedListBox.h"
#include "platform/qt/FileList.h"
#include "platform/qt/FolderList.h"
#include "platform/qt/FontSettings.h"
#include "platform/qt/Panel3D.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/TwipsGeometry.h"
#include "runlog/LogExport.h"
#include "selection/CmdLineLoad.h"
#include "selection/FolderPanel.h"
#include "selection/PatternMake.h"
#include "selection/WorkQueue.h"
#include "settings/SettingsIo.h"
#include "settings/UninstallOption.h"
#include "sfx/DllCheck.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace vellum {

using platform::SetTwipsGeometry;
using platform::TwipsHeight;
using platform::TwipsWidth;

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

constexpr int kDesignClientWidth = 6240;
constexpr int kDesignClientHeight = 4965;

template <typename T> T* Named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

frmMain::frmMain(MainServices services, std::string commandLine, QWidget* parent)
    : QMainWindow(parent), services_(services), commandLine_(std::move(commandLine)),
      converter_(settings_, library_, log_, services_.messages),
      libraryConverter_(std::make_unique<LibraryConverter>(converter_)),
      batch_(*this, services_.converter ? *services_.converter : *libraryConverter_),
      context_{settings_, store_, *this, services_.messages, services_.help} {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vellumbox"));
    setProperty("helpContextId", kHelpContextId);
    BuildControls();
    BuildMenus();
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

// ---- Start-up -------------------------------------------------------------------------

bool frmMain::Start() {
    if (HandleUninstallOption(commandLine_, services_.messages, store_))
        return false;
    setWindowTitle(QStringLiteral("Vellumbox for Win16"));
    btnVellum[2]->hide();
    LoadSettings(settings_, store_, platform::DriveWorld::Current().WorkingFolder());
    sfx::Dll_Check(settings_, library_);
    // The design size of the client area, before the font settings and the stored geometry.
    resize(platform::ToPixels(this, kDesignClientWidth),
           platform::ToPixels(this, kDesignClientHeight) + menuBar()->sizeHint().height());
    Font_Apply();

    SetOuterGeometry(store_.GetTwips("Main_Left", 100), store_.GetTwips("Main_Top", 100),
                     store_.GetTwips("Main_Width", 6400), store_.GetTwips("Main_Height", 6400));
    int current = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    switch (store_.GetInt16("Main_WindowState", static_cast<std::int16_t>(current))) {
    case 1:
        showMinimized();
        break;
    case 2:
        showMaximized();
        break;
    default:
        break;
    }

    batch_.ClearCancelFlag();
    btnCancel->setEnabled(false);
    Button_Check();

    const std::string working = platform::DriveWorld::Current().WorkingFolder();
    selection::Folder_Restore(
        *sideIn_, settings_.Dir_In_Yuko ? settings_.Dir_In : settings_.OldDir_In, working);
    selection::Folder_Restore(
        *sideOut_, settings_.Dir_Out_Yuko ? settings_.Dir_Out : settings_.OldDir_Out, working);
    txbDirOutPath->setText(QString::fromStdString(selection::DestinationText(dlbDirOut->Path())));
    Pattern_Make();
    Label_Reset();
    log_.Clear();
    if (!commandLine_.empty()) {
        selection::CmdLine_Load(commandLine_, *queue_);
        Button_Check();
    }
    return true;
}

void frmMain::SetOuterGeometry(int left, int top, int width, int height) {
    // Outer geometry includes the frame; move() places the frame, resize() sizes the inside.
    QSize extra = frameGeometry().size() - geometry().size();
    move(platform::ToPixels(this, left), platform::ToPixels(this, top));
    resize(qMax(1, platform::ToPixels(this, width) - extra.width()),
           qMax(1, platform::ToPixels(this, height) - extra.height()));
    outerTwips_ = QRect(left, top, width, height);
    outerPixels_ = frameGeometry();
}

QRect frmMain::OuterGeometryTwips() const {
    const QRect outer = frameGeometry();
    if (outer == outerPixels_)
        return outerTwips_;
    return {platform::ToTwips(this, outer.x()), platform::ToTwips(this, outer.y()),
            platform::ToTwips(this, outer.width()), platform::ToTwips(this, outer.height())};
}

void frmMain::Font_Apply() {
    hide();
    const std::string& name = settings_.Font_Name;
    for (QWidget* w : std::initializer_list<QWidget*>{
             this, pnlDown, btnVellum[0], btnVellum[1], btnVellum[2], btnCancel, pnlLeft,
             lblDriveIn, dlbDriveIn, dlbDirIn, flbFileIn, ltbKaitouIn, pnlRight, lblDriveOut,
             dlbDriveOut, dlbDirOut, txbDirOutPath, lstExec})
        platform::ApplyFont(w, name, settings_.Font_Size, settings_.Font_Bold,
                            settings_.Font_Italic);
    Layout_Set();
    show();
}

// ---- Layout -----------------------------------------------------------------------------

void frmMain::Dock() {
    const int cw = TwipsWidth(client_), ch = TwipsHeight(client_);
    const int downH = TwipsHeight(pnlDown);
    const int sideH = qMax(0, ch - downH);
    SetTwipsGeometry(pnlDown, 0, 0, cw, downH);
    SetTwipsGeometry(pnlLeft, 0, downH, TwipsWidth(pnlLeft), sideH);
    SetTwipsGeometry(pnlRight, TwipsWidth(pnlLeft), downH, TwipsWidth(pnlRight), sideH);
}

void frmMain::Layout_Set() {
    using namespace platform;
    app::LayoutInput in;
    in.clientWidth = TwipsWidth(client_);
    in.clientHeight = TwipsHeight(client_);
    in.pnlDownWidth = in.clientWidth; // docked along the top, full width
    in.pnlDownHeight = TwipsHeight(pnlDown);
    in.pnlLeftHeight = TwipsHeight(pnlLeft);
    in.lblDriveInHeight = TwipsHeight(lblDriveIn);
    in.dlbDriveInHeight = TwipsHeight(dlbDriveIn);
    in.btnAllDelHeight = TwipsHeight(btnAllDel);
    in.lblDriveOutHeight = TwipsHeight(lblDriveOut);
    in.dlbDriveOutHeight = TwipsHeight(dlbDriveOut);
    in.txbDirOutPathHeight = TwipsHeight(txbDirOutPath);
    in.btnDirOutCopyWidth = TwipsWidth(btnDirOutCopy);
    in.btnCancelWidth = TwipsWidth(btnCancel);
    const app::LayoutResult r = app::Layout_Compute(in);

    SetTwipsWidth(pnlLeft, r.half);
    SetTwipsWidth(pnlRight, r.half);
    Dock();
    if (r.listWidth)
        for (QWidget* w :
             std::initializer_list<QWidget*>{dlbDriveIn, dlbDirIn, flbFileIn, ltbKaitouIn,
                                             dlbDriveOut, dlbDirOut, txbDirOutPath, lstExec})
            SetTwipsWidth(w, *r.listWidth);
    if (r.copyButtonLeft) {
        SetTwipsLeft(btnDirOutCopy, *r.copyButtonLeft);
        SetTwipsLeft(btnDirCopy, *r.copyButtonLeft);
    }
    if (r.left) {
        SetTwipsTop(lblDriveIn, r.left->lblDriveInTop);
        SetTwipsTop(dlbDriveIn, r.left->dlbDriveInTop);
        SetTwipsTop(dlbDirIn, r.left->dlbDirInTop);
        SetTwipsHeight(dlbDirIn, r.left->listHeight);
        SetTwipsTop(flbFileIn, r.left->flbFileInTop);
        SetTwipsHeight(flbFileIn, r.left->listHeight);
        for (QWidget* b : std::initializer_list<QWidget*>{btnOneAdd, btnAllAdd, btnOneDel,
                                                          btnAllDel, btnDirCopy})
            SetTwipsTop(b, r.left->buttonTop);
        SetTwipsTop(ltbKaitouIn, r.left->ltbKaitouInTop);
        SetTwipsHeight(ltbKaitouIn, r.left->listHeight);
    }
    if (r.right) {
        SetTwipsTop(lblDriveOut, r.right->lblDriveOutTop);
        SetTwipsTop(dlbDriveOut, r.right->dlbDriveOutTop);
        SetTwipsTop(dlbDirOut, r.right->dlbDirOutTop);
        SetTwipsHeight(dlbDirOut, r.right->listHeight);
        SetTwipsTop(txbDirOutPath, r.right->txbDirOutPathTop);
        SetTwipsTop(lstExec, r.right->lstExecTop);
        SetTwipsHeight(lstExec, r.right->listHeight);
    }
    if (r.btnCancelLeft)
        SetTwipsLeft(btnCancel, *r.btnCancelLeft);
}

// ---- Shared routines ----------------------------------------------------------------------

void frmMain::Button_Check() {
    const bool any = ltbKaitouIn->ListCount() > 0;
    for (QPushButton* b : btnVellum)
        b->setEnabled(any);
}

void frmMain::Label_Reset() {
    // The batch run calls this after every entry: an unchanged caption is already on screen.
    const QString text = QString::fromUtf8(kLabelOut);
    if (lblDriveOut->text() == text)
        return;
    lblDriveOut->setText(text);
    lblDriveOut->repaint();
}

void frmMain::Pattern_Make() {
    flbFileIn->SetPattern(selection::Pattern_Make(settings_));
}

void frmMain::Clear_Cbx() {
    flbFileIn->SelectAll(false);
    ltbKaitouIn->Clear();
    log_.Clear();
    Button_Check();
}

void frmMain::Path_Check() {
    refreshTimer_.stop();
    dlbDirIn->Refresh();
    dlbDirOut->Refresh();
    flbFileIn->Refresh();
}

std::string frmMain::DestinationFolder() const {
    return dlbDirOut->Path();
}

bool frmMain::SetDestinationFolder(const std::string& dosPath) {
    return dlbDirOut->SetPath(dosPath);
}

// ---- Folder panels and queue --------------------------------------------------------------

void frmMain::DriveIn_Change() {
    selection::Drive_Change(*sideIn_, dlbDriveIn->DriveText());
}

void frmMain::DriveOut_Change() {
    selection::Drive_Change(*sideOut_, dlbDriveOut->DriveText());
    Label_Reset();
}

void frmMain::btnDirOutCopy_Click() {
    selection::Panel_Copy(*sideIn_, *sideOut_);
}

void frmMain::btnDirInCopy_Click() {
    selection::Panel_Copy(*sideOut_, *sideIn_);
}

void frmMain::btnDirCopy_Click() {
    if (ltbKaitouIn->ListCount() == 0)
        return;
    int focus = ltbKaitouIn->ListIndex();
    if (focus < 0)
        return;
    selection::Dir_Copy(*sideIn_, ltbKaitouIn->List(focus));
}

void frmMain::AddFiles(bool selectedOnly) {
    services_.ui.BeginWait();
    selection::Queue_AddFiles(dlbDirIn->Path(), *files_, *queue_, services_.messages, selectedOnly);
    Button_Check();
    services_.ui.EndWait();
}

void frmMain::btnOneAdd_Click() {
    AddFiles(true);
}

void frmMain::btnAllAdd_Click() {
    AddFiles(false);
}

void frmMain::btnOneDel_Click() {
    selection::Queue_RemoveSelected(*queue_);
    Button_Check();
}

void frmMain::btnAllDel_Click() {
    ltbKaitouIn->Clear();
    Button_Check();
}

// ---- Batch run ----------------------------------------------------------------------------

void frmMain::btnVellum_Click(int index) {
    if (batch_.Running() || index < 0 || index > 2)
        return;
    batch_.btnVellum_Click(static_cast<std::int16_t>(index));
    if (closePending_)
        close();
}

void frmMain::btnCancel_Click() {
    batch_.btnCancel_Click();
}

int frmMain::QueueCount() const {
    return ltbKaitouIn->ListCount();
}
std::string frmMain::QueueEntry(int index) const {
    return ltbKaitouIn->List(index);
}
bool frmMain::QueueSelected(int index) const {
    return ltbKaitouIn->Selected(index);
}
void frmMain::SetQueueSelected(int index, bool selected) {
    ltbKaitouIn->SetSelected(index, selected);
}
void frmMain::SetAllQueueSelected(bool selected) {
    ltbKaitouIn->SelectAll(selected);
}
void frmMain::QueueRemoveAt(int index) {
    ltbKaitouIn->RemoveItem(index);
}
void frmMain::QueueScrollTop(int index) {
    ltbKaitouIn->SetTopIndex(index);
    ltbKaitouIn->RepaintNow();
}
void frmMain::QueueRepaint() {
    ltbKaitouIn->RepaintNow();
}
void frmMain::SetExecuteButtonsEnabled(bool enabled) {
    for (QPushButton* b : btnVellum)
        b->setEnabled(enabled);
}
void frmMain::SetPanelsEnabled(bool enabled) {
    pnlLeft->setEnabled(enabled);
    pnlRight->setEnabled(enabled);
}
void frmMain::SetMenusEnabled(bool enabled) {
    for (QAction* a : {mnuExit, mnuFont, mnuLog->menuAction(), mnuDefault, mnuOption, mnuMkdir,
                       mnuHelp, mnuAbout})
        a->setEnabled(enabled);
}
void frmMain::SetCancelEnabled(bool enabled) {
    btnCancel->setEnabled(enabled);
}
void frmMain::ClearLog() {
    log_.Clear();
}
void frmMain::AddExec(const std::string& line) {
    log_.AddExec(line);
}
void frmMain::ClearFileSelection() {
    flbFileIn->SelectAll(false);
}
std::string frmMain::OutputFolder() const {
    return dlbDirOut->Path();
}
void frmMain::ProcessPendingEvents() {
    services_.ui.ProcessPendingEvents();
}
void frmMain::RefreshOutputFolder() {
    // Once per entry: at most every kRefreshIntervalMs, with one re-read after the last call;
    // Path_Check re-reads everything at the end of the run anyway.
    if (!sinceRefresh_.isValid() || sinceRefresh_.elapsed() >= kRefreshIntervalMs) {
        dlbDirOut->Refresh();
        sinceRefresh_.start();
        return;
    }
    if (!refreshTimer_.isActive())
        refreshTimer_.start(kRefreshIntervalMs);
}

// ---- Menus --------------------------------------------------------------------------------

void frmMain::mnuFont_Click() {
    platform::FontChoice now{settings_.Font_Name, settings_.Font_Size, settings_.Font_Bold,
                             settings_.Font_Italic};
    platform::FontChoice chosen = services_.fonts.ChooseFont(now);
    if (chosen == now)
        return;
    settings_.Font_Name = chosen.name;
    settings_.Font_Size = static_cast<std::int16_t>(chosen.size);
    settings_.Font_Bold = chosen.bold;
    settings_.Font_Italic = chosen.italic;
    CloseDialogs();
    services_.messages.Show(kFontLaterMessage);
}

void frmMain::CloseDialogs() {
    frmDefault_.reset();
    frmOption_.reset();
    frmAbout_.reset();
    frmMkdir_.reset();
}

template <typename Dialog> void frmMain::ShowDialog(std::unique_ptr<Dialog>& dialog) {
    if (!dialog)
        dialog = std::make_unique<Dialog>(context_, this);
    dialog->ShowModal();
    if (dialog && dialog->DiscardRequested())
        dialog.reset();
}

void frmMain::mnuDefault_Click() {
    ShowDialog(frmDefault_);
}
void frmMain::mnuOption_Click() {
    ShowDialog(frmOption_);
}
void frmMain::mnuMkdir_Click() {
    ShowDialog(frmMkdir_);
}
void frmMain::mnuAbout_Click() {
    ShowDialog(frmAbout_);
}

QWidget* frmMain::LoadedDialog(const char* name) const {
    const std::string n = name;
    if (n == "frmDefault")
        return frmDefault_.get();
    if (n == "frmOption")
        return frmOption_.get();
    if (n == "frmAbout")
        return frmAbout_.get();
    if (n == "frmMkdir")
        return frmMkdir_.get();
    return nullptr;
}

void frmMain::mnuHelp_Click() {
    services_.help.ShowContents(kHelpFile);
}

void frmMain::mnuLogCopy_Click() {
    runlog::LogCopy(log_.Lines(), services_.clipboard);
}

void frmMain::mnuLogSave_Click() {
    runlog::LogSaveCommand(log_.Lines(), services_.saveDialog, services_.messages);
}

int frmMain::HelpContextNow() const {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup == mnuLog) {
        QAction* a = mnuLog->activeAction();
        // The two log entries have no topic of their own: the Log menu's.
        return a && a->data().toInt() > 0 ? a->data().toInt()
                                          : mnuLog->menuAction()->data().toInt();
    }
    if (QAction* a = menuBar()->activeAction())
        return a->data().toInt();
    if (QApplication::activeWindow() == this || (!QApplication::activeWindow() && isVisible()))
        return kHelpContextId;
    return 0;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        Layout_Set();
        return false;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || (w->window() != this && w->window() != mnuLog))
            return false;
        if (int id = HelpContextNow()) {
            services_.help.ShowContext(kHelpFile, id);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Shutdown -----------------------------------------------------------------------------

void frmMain::mnuExit_Click() {
    CloseDialogs();
    close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (batch_.Running()) {
        // Let the current entry finish; the run ends as a stop, then the window closes.
        closePending_ = true;
        batch_.btnCancel_Click();
        event->ignore();
        return;
    }
    Shutdown();
    event->accept();
}

void frmMain::Shutdown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    CloseDialogs();
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    store_.SetInt("Main_WindowState", state);
    const QRect outer = OuterGeometryTwips();
    store_.SetInt("Main_Left", outer.x());
    store_.SetInt("Main_Top", outer.y());
    store_.SetInt("Main_Width", outer.width());
    store_.SetInt("Main_Height", outer.height());
    settings_.OldDir_In = dlbDirIn->Path();
    settings_.OldDir_Out = dlbDirOut->Path();
    SaveSettings(settings_, store_);
    emit shutDown();
}

} // namespace vellum
