#pragma once

class QWidget;

// Widget geometry in twips, converted with the widget's logical resolution.
namespace vellum::platform {

double WidgetDpi(const QWidget* w);
int ToPixels(const QWidget* w, int twips);
int ToTwips(const QWidget* w, int pixels);

void SetTwipsGeometry(QWidget* w, int left, int top, int width, int height);
int TwipsLeft(const QWidget* w);
int TwipsTop(const QWidget* w);
int TwipsWidth(const QWidget* w);
int TwipsHeight(const QWidget* w);
void SetTwipsLeft(QWidget* w, int left);
void SetTwipsTop(QWidget* w, int top);
void SetTwipsWidth(QWidget* w, int width);
void SetTwipsHeight(QWidget* w, int height);

} // namespace vellum::platform
