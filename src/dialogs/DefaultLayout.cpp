#include "dialogs/DefaultLayout.h"

#include "common/Twips.h"

namespace vellum {

DefaultLayoutResult DefaultLayout(const DefaultLayoutInput& in) {
    DefaultLayoutResult r;
    int H = in.innerHeight - in.downHeight;
    r.columnHeight = H > 0 ? H : in.columnHeight;
    int W = static_cast<int>(RoundHalfEven(in.innerWidth / 2.0));
    if (W > 0)
        r.columnWidth = W;
    int w = W - 240;
    if (w > 0) {
        r.listWidth = w;
        if (int L = w - in.driveLabelLeft; L > 0)
            r.driveLabelWidth = L;
    }
    int a = in.driveLabelHeight, b = in.driveListHeight, d = in.dirLabelHeight;
    int h = r.columnHeight - 300 - a - b - d - in.pathBoxHeight;
    if (h > 0)
        r.tops = DefaultLayoutResult::Tops{
            50, 100 + a, 150 + a + b, 200 + a + b + d, h, 250 + a + b + d + h};
    int downWidth = in.innerWidth;
    int okLeft = in.okLeft;
    if (int x = downWidth - 120 - in.okWidth; x > 0)
        r.okLeft = okLeft = x;
    if (int x = okLeft - 120 - in.cancelWidth; x > 0)
        r.cancelLeft = x;
    return r;
}

} // namespace vellum
