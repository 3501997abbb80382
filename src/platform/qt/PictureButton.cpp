#include "platform/qt/PictureButton.h"

#include <QIcon>
#include <QResizeEvent>

namespace vellum::platform {

PictureButton::PictureButton(const QString& themeIcon, QStyle::StandardPixmap fallback,
                             QWidget* parent)
    : QToolButton(parent) {
    setIcon(QIcon::fromTheme(themeIcon, style()->standardIcon(fallback, nullptr, this)));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::resizeEvent(QResizeEvent* event) {
    int side = qMax(8, qMin(event->size().width(), event->size().height()) - 6);
    setIconSize(QSize(side, side));
    QToolButton::resizeEvent(event);
}

} // namespace vellum::platform
