#include "ShownReport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace vellum::bench {

int ReportShown(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    auto shown = [&] {
        return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed();
    };
    while (!shown()) {
        if (waited.elapsed() > 10000) {
            std::fputs("not shown\n", stdout);
            return 1;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QCoreApplication::processEvents();
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace vellum::bench
