#pragma once

#include <optional>

namespace vellum::app {

// What Layout_Set reads, in twips.
struct LayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    int pnlDownWidth = 0;
    int pnlDownHeight = 0;
    int pnlLeftHeight = 0;
    int lblDriveInHeight = 0;
    int dlbDriveInHeight = 0;
    int btnAllDelHeight = 0;
    int lblDriveOutHeight = 0;
    int dlbDriveOutHeight = 0;
    int txbDirOutPathHeight = 0;
    int btnDirOutCopyWidth = 0;
    int btnCancelWidth = 0;
};

// Tops and the common list height of the left column, relative to pnlLeft.
struct LeftColumn {
    int lblDriveInTop, dlbDriveInTop, dlbDirInTop, flbFileInTop, buttonTop, ltbKaitouInTop;
    int listHeight;
};

// Tops and the common list height of the right column, relative to pnlRight.
struct RightColumn {
    int lblDriveOutTop, dlbDriveOutTop, dlbDirOutTop, txbDirOutPathTop, lstExecTop;
    int listHeight;
};

// What Layout_Set sets; a value that is not > 0 is left out and the control keeps its old one.
struct LayoutResult {
    int half = 0; // width of pnlLeft and pnlRight
    std::optional<int> listWidth;
    std::optional<int> copyButtonLeft; // btnDirOutCopy and btnDirCopy
    std::optional<LeftColumn> left;
    std::optional<RightColumn> right;
    std::optional<int> btnCancelLeft;
};

// The arithmetic of the main window's arrangement; halves round to even.
LayoutResult Layout_Compute(const LayoutInput& in);

} // namespace vellum::app
