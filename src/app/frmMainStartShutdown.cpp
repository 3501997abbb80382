// frmMain: the start-up steps, the font and geometry they restore, and the shutdown.
#include "app/frmMain.h"

#include "app/LogView.h"
#include "app/WindowPlacement.h"
#include "dosworld/DriveWorld.h"
#include "platform/qt/DriveList.h"
#include "platform/qt/ExtendedListBox.h"
#include "platform/qt/FileList.h"
#include "platform/qt/FolderList.h"
#include "platform/qt/FontSettings.h"
#include "platform/qt/Panel3D.h"
#include "platform/qt/TwipsGeometry.h"
#include "selection/CmdLineLoad.h"
#include "selection/FolderPanel.h"
#include "settings/SettingsIo.h"
#include "settings/UninstallOption.h"
#include "sfx/DllCheck.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace vellum {

namespace {

constexpr int kDesignClientWidth = 6240;
constexpr int kDesignClientHeight = 4965;

} // namespace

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
        selection::CmdLine_Load(arguments_, *queue_);
        Button_Check();
    }
    return true;
}

void frmMain::SetOuterGeometry(int left, int top, int width, int height) {
    using platform::ToPixels;
    outerTwips_ = QRect(left, top, width, height);
    requestedPixels_ = QRect(ToPixels(this, left), ToPixels(this, top), ToPixels(this, width),
                             ToPixels(this, height));
    outerPending_ = true;
    ApplyOuterGeometry();
    settleClock_.start();
    settleTimer_.start();
}

// The frame is known only once the window manager has framed the window, some time after it is
// shown, and Qt learns of it without telling the window: until then the outer geometry is the
// client's, so it is applied again when the frame appears (SettleOuterGeometry).
void frmMain::ApplyOuterGeometry() {
    appliedFrame_ = FrameMargins();
    PlaceFrame(FittedOnScreen(requestedPixels_));
}

QRect frmMain::FittedOnScreen(const QRect& outer) const {
    const QMargins frame = FrameMargins();
    QScreen* where = QGuiApplication::screenAt(outer.center());
    if (!where)
        where = screen();
    const QSize bar = menuBar()->sizeHint();
    const QSize least(bar.width() + frame.left() + frame.right(),
                      bar.height() + frame.top() + frame.bottom());
    return app::FitOnScreen(outer, where->availableGeometry(), least);
}

void frmMain::PlaceFrame(const QRect& outer) {
    outerPixels_ = outer;
    move(outer.topLeft()); // a window's position is its frame's
    resize(outer.size().shrunkBy(FrameMargins()));
}

// A window that starts minimized or maximized gets its frame when it is first shown normal,
// however late: the watch pauses in the other states and starts again on the change. A window
// restored from maximized is brought onto the screen once its frame has come to rest there.
void frmMain::SettleOuterGeometry() {
    if (windowState() != Qt::WindowNoState) {
        settleTimer_.stop();
        return;
    }
    const QMargins frame = FrameMargins();
    if (outerPending_) {
        if (frame != appliedFrame_)
            ApplyOuterGeometry();
        if (!appliedFrame_.isNull() && frameGeometry() == outerPixels_)
            outerPending_ = false;
    } else if (fitPending_ && !frame.isNull()) {
        const QRect now = frameGeometry();
        const QRect fitted = FittedOnScreen(now);
        if (fitted != now) {
            appliedFrame_ = frame;
            PlaceFrame(fitted);
            steadyTicks_ = 0;
        } else if (++steadyTicks_ >= kSteadyTicks) {
            fitPending_ = false;
        }
    }
    if ((!outerPending_ && !fitPending_) || settleClock_.elapsed() > kSettleMs)
        settleTimer_.stop();
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || windowState() != Qt::WindowNoState)
        return;
    if (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized) {
        fitPending_ = true;
        steadyTicks_ = 0;
    }
    if (outerPending_ || fitPending_) {
        settleClock_.start();
        settleTimer_.start();
    }
}

QMargins frmMain::FrameMargins() const {
    const QRect outer = frameGeometry(), inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QRect frmMain::OuterGeometryTwips() const {
    const QRect outer = frameGeometry();
    if (outer == outerPixels_ && outerPixels_ == requestedPixels_)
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
