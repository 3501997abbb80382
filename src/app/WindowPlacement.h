#pragma once

#include <QRect>
#include <QSize>

namespace vellum::app {

// A stored outer rectangle (pixels) brought onto the available screen area: at least `least`
// large, at most as large as the area, and moved inside it. A rectangle that fits is unchanged.
QRect FitOnScreen(const QRect& outer, const QRect& area, const QSize& least);

} // namespace vellum::app
