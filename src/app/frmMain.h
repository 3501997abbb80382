#pragma once

#include "app/ListAdapters.h"
#include "dialogs/DialogContext.h"
#include "dialogs/MainWindowLink.h"
#include "platform/ClipboardService.h"
#include "platform/FontService.h"
#include "platform/HelpService.h"
#include "platform/MessageService.h"
#include "platform/SaveFileService.h"
#include "platform/UiService.h"
#include "runlog/RunLog.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "sfx/ArchiverLibrary.h"
#include "sfx/BatchRun.h"
#include "sfx/Converter.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMargins>
#include <QTimer>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace vellum {

class frmAbout;
class frmDefault;
class frmMkdir;
class frmOption;

namespace platform {
class DriveList;
class ExtendedListBox;
class FileList;
class FolderList;
class Panel3D;
class PictureButton;
} // namespace platform

namespace app {
class LogView;
}

// The desktop services the main window works with; all outlive it.
struct MainServices {
    platform::MessageService& messages;
    platform::HelpService& help;
    platform::FontService& fonts;
    platform::ClipboardService& clipboard;
    platform::SaveFileService& saveDialog;
    platform::UiService& ui;
    // Converts one queue entry; null for the conversion step with the loaded library.
    sfx::EntryConverter* converter = nullptr;
};

// The main window: folder panels, work queue, execute buttons, run log and menu bar.
// Controls carry their names as object names ("btnOneAdd", "dlbDirIn", "mnuFont" ...).
class frmMain : public QMainWindow, public MainWindowLink, public sfx::BatchRunWindow {
    Q_OBJECT
public:
    static constexpr const char* kHelpFile = "VELLUM.HLP";
    static constexpr int kHelpContextId = 5000;
    static constexpr const char* kFontLaterMessage =
        "メインフォームのフォントは次回より変更します。";
    static constexpr const char* kLabelOut = "自己解凍ﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘ名";

    // `arguments` are the program's arguments; their text is them joined by single blanks.
    frmMain(MainServices services, std::vector<std::string> arguments, QWidget* parent = nullptr);
    // `commandLine` is the program's argument text, taken as one argument.
    frmMain(MainServices services, std::string commandLine, QWidget* parent = nullptr);
    ~frmMain() override;

    // The start-up steps. False when the "/U" option ended the program: no window was shown.
    bool Start();

    void Font_Apply();
    void Layout_Set();
    void Button_Check() override;
    void Label_Reset() override;

    // MainWindowLink, for the dialogs.
    void Pattern_Make() override;
    void Clear_Cbx() override;
    void Path_Check() override;
    std::string DestinationFolder() const override;
    bool SetDestinationFolder(const std::string& dosPath) override;

    // Event handlers, public so that tests and the menu can call them.
    void btnOneAdd_Click();
    void btnAllAdd_Click();
    void btnOneDel_Click();
    void btnAllDel_Click();
    void btnDirCopy_Click();
    void btnDirOutCopy_Click();
    void btnDirInCopy_Click();
    void btnVellum_Click(int index);
    void btnCancel_Click();
    void mnuFont_Click();
    void mnuExit_Click();
    void mnuHelp_Click();
    void mnuLogCopy_Click();
    void mnuLogSave_Click();
    void mnuDefault_Click();
    void mnuOption_Click();
    void mnuMkdir_Click();
    void mnuAbout_Click();
    // F1: the context number of the highlighted menu item or of the main window; 0 when the
    // active window is not this one (the dialogs answer F1 themselves).
    int HelpContextNow() const;

    // Outer left, top, width and height in twips: the values last set while the window still
    // has the pixel geometry they gave, else the current geometry converted. Values that would
    // leave the window off the screen or smaller than its menu bar were not applied as given.
    QRect OuterGeometryTwips() const;

    AppSettings& Settings() { return settings_; }
    SettingsStore& Store() { return store_; }
    runlog::RunLog& Log() { return log_; }
    sfx::BatchRun& Batch() { return batch_; }
    bool Running() const { return batch_.Running(); }
    // The loaded dialogs (null when not loaded).
    QWidget* LoadedDialog(const char* name) const;

signals:
    // The main window is gone: the settings are saved and every dialog is closed.
    void shutDown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // BatchRunWindow
    int QueueCount() const override;
    std::string QueueEntry(int index) const override;
    bool QueueSelected(int index) const override;
    void SetQueueSelected(int index, bool selected) override;
    void SetAllQueueSelected(bool selected) override;
    void QueueRemoveAt(int index) override;
    void QueueScrollTop(int index) override;
    void QueueRepaint() override;
    void SetExecuteButtonsEnabled(bool enabled) override;
    void SetPanelsEnabled(bool enabled) override;
    void SetMenusEnabled(bool enabled) override;
    void SetCancelEnabled(bool enabled) override;
    void ClearLog() override;
    void AddExec(const std::string& line) override;
    void ClearFileSelection() override;
    std::string OutputFolder() const override;
    void ProcessPendingEvents() override;
    void RefreshOutputFolder() override;

    class LibraryConverter;
    void BuildControls();
    void BuildMenus();
    void Dock();
    void AddFiles(bool selectedOnly);
    void DriveIn_Change();
    void DriveOut_Change();
    void CloseDialogs();
    void Shutdown();
    void SetOuterGeometry(int left, int top, int width, int height);
    void ApplyOuterGeometry();
    QRect FittedOnScreen(const QRect& outer) const;
    void PlaceFrame(const QRect& outer);
    void SettleOuterGeometry();
    QMargins FrameMargins() const;
    template <typename Dialog> void ShowDialog(std::unique_ptr<Dialog>& dialog);

    MainServices services_;
    std::vector<std::string> arguments_;
    std::string commandLine_;
    SettingsStore store_;
    AppSettings settings_;
    sfx::ArchiverLibrary library_;
    runlog::RunLog log_;
    sfx::Converter converter_;
    std::unique_ptr<sfx::EntryConverter> libraryConverter_;
    sfx::BatchRun batch_;
    DialogContext context_;
    bool closePending_ = false;
    static constexpr int kRefreshIntervalMs = 100;
    QElapsedTimer sinceRefresh_;
    QTimer refreshTimer_;
    // The stored outer geometry, the same in pixels, and what the window got on the screen.
    QRect outerTwips_;
    QRect requestedPixels_;
    QRect outerPixels_;
    QMargins appliedFrame_;
    // Until the framed window has been given the stored outer geometry in the normal state.
    bool outerPending_ = false;
    // After a restore from maximized, until the frame has rested on the screen for a while.
    bool fitPending_ = false;
    int steadyTicks_ = 0;
    static constexpr int kSteadyTicks = 10;
    // How long the window waits for a window manager to frame it, once shown normal.
    static constexpr int kSettleMs = 5000;
    QTimer settleTimer_;
    QElapsedTimer settleClock_;
    bool shutDown_ = false;

    std::unique_ptr<frmDefault> frmDefault_;
    std::unique_ptr<frmOption> frmOption_;
    std::unique_ptr<frmAbout> frmAbout_;
    std::unique_ptr<frmMkdir> frmMkdir_;

    QWidget* client_ = nullptr;
    platform::Panel3D* pnlDown = nullptr;
    platform::Panel3D* pnlLeft = nullptr;
    platform::Panel3D* pnlRight = nullptr;
    std::array<QPushButton*, 3> btnVellum{};
    QPushButton* btnCancel = nullptr;
    QLabel* lblDriveIn = nullptr;
    platform::DriveList* dlbDriveIn = nullptr;
    platform::FolderList* dlbDirIn = nullptr;
    platform::FileList* flbFileIn = nullptr;
    platform::PictureButton* btnOneAdd = nullptr;
    platform::PictureButton* btnAllAdd = nullptr;
    platform::PictureButton* btnOneDel = nullptr;
    platform::PictureButton* btnAllDel = nullptr;
    platform::PictureButton* btnDirCopy = nullptr;
    platform::ExtendedListBox* ltbKaitouIn = nullptr;
    platform::PictureButton* btnDirOutCopy = nullptr;
    platform::PictureButton* btnDirInCopy = nullptr;
    QLabel* lblDriveOut = nullptr;
    platform::DriveList* dlbDriveOut = nullptr;
    platform::FolderList* dlbDirOut = nullptr;
    QLineEdit* txbDirOutPath = nullptr;
    app::LogView* lstExec = nullptr;

    QAction* mnuExit = nullptr;
    QAction* mnuFont = nullptr;
    QMenu* mnuLog = nullptr;
    QAction* mnuLogCopy = nullptr;
    QAction* mnuLogSave = nullptr;
    QAction* mnuDefault = nullptr;
    QAction* mnuOption = nullptr;
    QAction* mnuMkdir = nullptr;
    QAction* mnuHelp = nullptr;
    QAction* mnuAbout = nullptr;

    std::unique_ptr<app::QueueAdapter> queue_;
    std::unique_ptr<app::FileAdapter> files_;
    std::unique_ptr<app::PanelAdapter> sideIn_;
    std::unique_ptr<app::PanelAdapter> sideOut_;
};

} // namespace vellum
