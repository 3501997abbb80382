#include "app/WindowPlacement.h"

#include <algorithm>

namespace vellum::app {
namespace {

// `value` within [low, high]; `low` wins when the range is empty.
int Within(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

} // namespace

QRect FitOnScreen(const QRect& outer, const QRect& area, const QSize& least) {
    const int w = Within(outer.width(), least.width(), std::max(least.width(), area.width()));
    const int h = Within(outer.height(), least.height(), std::max(least.height(), area.height()));
    const int x = Within(outer.x(), area.x(), area.x() + area.width() - w);
    const int y = Within(outer.y(), area.y(), area.y() + area.height() - h);
    return {x, y, w, h};
}

} // namespace vellum::app
