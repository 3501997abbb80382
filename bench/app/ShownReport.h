#pragma once

class QWidget;

namespace vellum::bench {

// The end of a start-up child: waits until the window is exposed on screen and painted,
// then writes "shown" on stdout. Returns the child's exit status (1 when it never showed).
int ReportShown(QWidget& window);

} // namespace vellum::bench
