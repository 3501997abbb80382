#pragma once

#include <QScrollBar>

namespace vellum::platform {

// A scroll bar that repaints only when its look changes, and then only where it changed: in a
// long list a step of one line often leaves the handle on the same pixels, and the batch run
// scrolls the queue once per entry. There it draws only the parts that reach the changed band.
// It is opaque, so its parents are not repainted behind it.
class SteadyScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit SteadyScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const Look&) const = default;
    };
    Look Current() const;

    Look painted_;
    bool hasPainted_ = false;
};

} // namespace vellum::platform
