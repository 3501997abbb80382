#include "platform/qt/QtUiService.h"

#include <QApplication>
#include <QCursor>

namespace vellum::platform {

void QtUiService::BeginWait() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtUiService::EndWait() {
    QApplication::restoreOverrideCursor();
}

void QtUiService::ProcessPendingEvents() {
    QCoreApplication::processEvents();
}

} // namespace vellum::platform
