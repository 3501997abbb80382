// frmMain: the folder panels and the work queue, and the routines the dialogs call.
#include "app/frmMain.h"

#include "platform/qt/DriveList.h"
#include "platform/qt/ExtendedListBox.h"
#include "platform/qt/FileList.h"
#include "platform/qt/FolderList.h"
#include "selection/FolderPanel.h"
#include "selection/PatternMake.h"
#include "selection/WorkQueue.h"

#include <QLabel>
#include <QPushButton>

namespace vellum {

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

} // namespace vellum
