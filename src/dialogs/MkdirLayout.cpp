#include "dialogs/MkdirLayout.h"

namespace vellum {

MkdirLayoutResult MkdirLayout(const MkdirLayoutInput& in) {
    MkdirLayoutResult r;
    int w = in.innerWidth;
    if (w > in.dirLabelLeft + 120)
        r.textWidth = w - in.dirLabelLeft - 120;
    int okLeft = in.okLeft;
    if (int x = w - 120 - in.okWidth; x > 0)
        r.okLeft = okLeft = x;
    if (int x = okLeft - 120 - in.cancelWidth; x > 0)
        r.cancelLeft = x;
    return r;
}

} // namespace vellum
