#include "platform/qt/SteadyScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace vellum::platform {

SteadyScrollBar::SteadyScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

SteadyScrollBar::Look SteadyScrollBar::Current() const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum()};
}

void SteadyScrollBar::sliderChange(SliderChange change) {
    if (hasPainted_ && change != SliderOrientationChange && Current() == painted_)
        return;
    QScrollBar::sliderChange(change);
}

void SteadyScrollBar::paintEvent(QPaintEvent* event) {
    painted_ = Current();
    hasPainted_ = true;
    QScrollBar::paintEvent(event);
}

} // namespace vellum::platform
