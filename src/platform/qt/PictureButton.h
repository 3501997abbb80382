#pragma once

#include <QStyle>
#include <QToolButton>

namespace vellum::platform {

// An icon button without a caption. The icon is one the program ships (ShippedIcon), or one of
// Qt's standard pixmaps for a name it does not ship.
class PictureButton : public QToolButton {
    Q_OBJECT
public:
    PictureButton(const QString& iconName, QStyle::StandardPixmap fallback,
                  QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace vellum::platform
