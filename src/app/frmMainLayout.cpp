// frmMain: docking the panels and arranging the controls on every size change.
#include "app/frmMain.h"

#include "app/LogView.h"
#include "app/MainLayout.h"
#include "platform/qt/DriveList.h"
#include "platform/qt/ExtendedListBox.h"
#include "platform/qt/FileList.h"
#include "platform/qt/FolderList.h"
#include "platform/qt/Panel3D.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/TwipsGeometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vellum {

using platform::SetTwipsGeometry;
using platform::TwipsHeight;
using platform::TwipsWidth;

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

} // namespace vellum
