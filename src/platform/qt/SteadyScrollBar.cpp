#include "platform/qt/SteadyScrollBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace vellum::platform {

SteadyScrollBar::SteadyScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

bool SteadyScrollBar::event(QEvent* event) {
    const bool done = QScrollBar::event(event);
    // The bar paints all of itself (see paintEvent), so what lies behind it need not be
    // repainted. Set after the style's polish, which clears it.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_OpaquePaintEvent);
    return done;
}

SteadyScrollBar::Look SteadyScrollBar::Current() const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum()};
}

void SteadyScrollBar::sliderChange(SliderChange change) {
    if (!hasPainted_ || change == SliderOrientationChange ||
        style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
        QScrollBar::sliderChange(change);
        return;
    }
    const Look now = Current();
    if (now == painted_)
        return;
    if (now.atMinimum == painted_.atMinimum && now.atMaximum == painted_.atMaximum) {
        // Only the handle moved or changed its length: the groove elsewhere stays as it is. The
        // style draws the handle's edges a little outside its rectangle.
        const int edge = 4;
        update((painted_.handle | now.handle).adjusted(-edge, -edge, edge, edge));
        return;
    }
    QScrollBar::sliderChange(change);
}

void SteadyScrollBar::paintEvent(QPaintEvent* event) {
    painted_ = Current();
    hasPainted_ = true;
    {
        // A style that leaves pixels unpainted shows the background, as over a parent.
        QPainter p(this);
        p.fillRect(event->rect(), palette().brush(backgroundRole()));
    }
    QScrollBar::paintEvent(event);
}

} // namespace vellum::platform
