// frmMain: the menu bar, the font choice, the dialogs and help (F1 included).
#include "app/frmMain.h"

#include "dialogs/frmAbout.h"
#include "dialogs/frmDefault.h"
#include "dialogs/frmMkdir.h"
#include "dialogs/frmOption.h"
#include "runlog/LogExport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace vellum {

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

} // namespace vellum
