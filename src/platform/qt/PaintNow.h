#pragma once

class QWidget;

namespace vellum::platform {

// Paints now what is waiting to be painted in the widget's window (the old UpdateWindow), so a
// change shows during long work that does not return to the event loop. Only the dirty parts
// are painted.
void PaintPendingNow(QWidget* w);

} // namespace vellum::platform
