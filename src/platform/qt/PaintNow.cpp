#include "platform/qt/PaintNow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace vellum::platform {

void PaintPendingNow(QWidget* w) {
    if (!w || !w->isVisible())
        return;
    QCoreApplication::sendPostedEvents(w->window(), QEvent::UpdateRequest);
}

} // namespace vellum::platform
