#include "platform/qt/PictureButton.h"

#include "platform/qt/ShippedIcon.h"

#include <QResizeEvent>

namespace vellum::platform {

PictureButton::PictureButton(const QString& iconName, QStyle::StandardPixmap fallback,
                             QWidget* parent)
    : QToolButton(parent) {
    QIcon shipped = ShippedIcon(iconName);
    setIcon(shipped.isNull() ? style()->standardIcon(fallback, nullptr, this) : shipped);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::resizeEvent(QResizeEvent* event) {
    int side = qMax(8, qMin(event->size().width(), event->size().height()) - 6);
    setIconSize(QSize(side, side));
    QToolButton::resizeEvent(event);
}

} // namespace vellum::platform
