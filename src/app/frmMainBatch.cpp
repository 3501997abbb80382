// frmMain: the batch run's hold on the window (queue, locks, log, refreshes).
#include "app/frmMain.h"

#include "platform/qt/ExtendedListBox.h"
#include "platform/qt/FileList.h"
#include "platform/qt/FolderList.h"
#include "platform/qt/Panel3D.h"

#include <QMenu>
#include <QPushButton>

namespace vellum {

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

} // namespace vellum
