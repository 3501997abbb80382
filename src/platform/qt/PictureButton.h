#pragma once

#include <QStyle>
#include <QToolButton>

namespace vellum::platform {

// An icon button without a caption. The icon comes from the desktop icon theme, with one of
// Qt's standard pixmaps when the theme lacks it.
class PictureButton : public QToolButton {
    Q_OBJECT
public:
    PictureButton(const QString& themeIcon, QStyle::StandardPixmap fallback,
                  QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace vellum::platform
