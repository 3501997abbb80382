#include "app/MainLayout.h"

#include "common/Twips.h"

namespace vellum::app {

LayoutResult Layout_Compute(const LayoutInput& in) {
    LayoutResult r;
    int h = in.clientHeight - in.pnlDownHeight;
    if (h < 0)
        h = in.pnlLeftHeight;
    r.half = static_cast<int>(RoundHalfEven(in.clientWidth / 2.0));
    int w = r.half - 240;
    if (w > 0) {
        r.listWidth = w;
        int x = r.half - 120 - in.btnDirOutCopyWidth;
        if (x > 0)
            r.copyButtonLeft = x;
    }
    const int a = in.lblDriveInHeight, b = in.dlbDriveInHeight, c = in.btnAllDelHeight;
    int k = static_cast<int>(RoundHalfEven((h - 350 - a - b - c) / 3.0));
    if (k > 0)
        r.left = LeftColumn{
            50, 100 + a, 150 + a + b, 200 + a + b + k, 250 + a + b + 2 * k, 300 + a + b + 2 * k + c,
            k};
    const int d = in.lblDriveOutHeight, e = in.dlbDriveOutHeight, f = in.txbDirOutPathHeight;
    int m = static_cast<int>(RoundHalfEven((h - 300 - d - e - f) / 2.0));
    if (m > 0)
        r.right = RightColumn{50, 100 + d, 150 + d + e, 200 + d + e + m, 250 + d + e + m + f, m};
    int y = in.pnlDownWidth - 120 - in.btnCancelWidth;
    if (y > 0)
        r.btnCancelLeft = y;
    return r;
}

} // namespace vellum::app
