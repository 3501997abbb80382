#pragma once

#include <optional>

namespace vellum {

// The default folders dialog's arrangement on a resize, in twips. A value left empty is not
// applied: the control keeps what it had.
struct DefaultLayoutInput {
    int innerWidth = 0;
    int innerHeight = 0;
    int downHeight = 615;
    int columnHeight = 0; // current height of pnlLeft
    int driveLabelLeft = 360;
    int driveLabelHeight = 0;
    int driveListHeight = 0;
    int dirLabelHeight = 0;
    int pathBoxHeight = 0;
    int okWidth = 0;
    int okLeft = 0;
    int cancelWidth = 0;
};

struct DefaultLayoutResult {
    struct Tops {
        int checkAndDriveLabel;
        int driveList;
        int dirLabel;
        int dirList;
        int dirListHeight;
        int pathBox;
    };
    int columnHeight = 0;
    std::optional<int> columnWidth;
    std::optional<int> listWidth;
    std::optional<int> driveLabelWidth;
    std::optional<Tops> tops;
    std::optional<int> okLeft;
    std::optional<int> cancelLeft;
};

DefaultLayoutResult DefaultLayout(const DefaultLayoutInput& in);

} // namespace vellum
