#include "common/Twips.h"

#include <cmath>

namespace vellum {

long RoundHalfEven(double value) {
    double r = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5)
        r = 2.0 * std::round(value / 2.0);
    return static_cast<long>(r);
}

int TwipsToPixels(int twips, double dpi) {
    return static_cast<int>(RoundHalfEven(twips * dpi / kTwipsPerInch));
}

int PixelsToTwips(int pixels, double dpi) {
    return static_cast<int>(RoundHalfEven(pixels * kTwipsPerInch / dpi));
}

} // namespace vellum
