#include "platform/qt/TwipsGeometry.h"

#include "common/Twips.h"

#include <QWidget>

namespace vellum::platform {

double WidgetDpi(const QWidget* w) {
    return w->logicalDpiX();
}

int ToPixels(const QWidget* w, int twips) {
    return TwipsToPixels(twips, WidgetDpi(w));
}

int ToTwips(const QWidget* w, int pixels) {
    return PixelsToTwips(pixels, WidgetDpi(w));
}

void SetTwipsGeometry(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(ToPixels(w, left), ToPixels(w, top), ToPixels(w, width), ToPixels(w, height));
}

int TwipsLeft(const QWidget* w) {
    return ToTwips(w, w->x());
}
int TwipsTop(const QWidget* w) {
    return ToTwips(w, w->y());
}
int TwipsWidth(const QWidget* w) {
    return ToTwips(w, w->width());
}
int TwipsHeight(const QWidget* w) {
    return ToTwips(w, w->height());
}

void SetTwipsLeft(QWidget* w, int left) {
    w->move(ToPixels(w, left), w->y());
}
void SetTwipsTop(QWidget* w, int top) {
    w->move(w->x(), ToPixels(w, top));
}
void SetTwipsWidth(QWidget* w, int width) {
    w->resize(ToPixels(w, width), w->height());
}
void SetTwipsHeight(QWidget* w, int height) {
    w->resize(w->width(), ToPixels(w, height));
}

} // namespace vellum::platform
