#include "platform/qt/SteadyScrollBar.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace vellum::platform {
namespace {

// How far the style may draw a part past its rectangle.
constexpr int kPartEdge = 4;

} // namespace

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
        // Only the handle moved or changed its length: the groove elsewhere stays as it is.
        update(
            (painted_.handle | now.handle).adjusted(-kPartEdge, -kPartEdge, kPartEdge, kPartEdge));
        return;
    }
    QScrollBar::sliderChange(change);
}

void SteadyScrollBar::paintEvent(QPaintEvent* event) {
    painted_ = Current();
    hasPainted_ = true;
    // With no pointer over it and no button down, no part is hovered or pressed: the bar paints
    // here only the parts that reach the changed band, in the look the scroll bar would give.
    // Else it paints as a scroll bar does.
    const bool idle = !underMouse() && QGuiApplication::mouseButtons() == Qt::NoButton &&
                      !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
    QPainter p(this);
    // A style that leaves pixels unpainted shows the background, as over a parent.
    p.fillRect(event->rect(), palette().brush(backgroundRole()));
    if (!idle) {
        p.end();
        QScrollBar::paintEvent(event);
        return;
    }
    const QRect band = event->rect().adjusted(-kPartEdge, -kPartEdge, kPartEdge, kPartEdge);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.subControls = QStyle::SC_None;
    for (QStyle::SubControl part :
         {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddPage,
          QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarFirst, QStyle::SC_ScrollBarLast,
          QStyle::SC_ScrollBarSlider, QStyle::SC_ScrollBarGroove})
        if (style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, this).intersects(band))
            opt.subControls |= part;
    opt.activeSubControls = QStyle::SC_None;
    p.setClipRect(event->rect());
    style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this);
}

} // namespace vellum::platform
