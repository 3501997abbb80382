#include "platform/qt/SteadyScrollBar.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using vellum::platform::SteadyScrollBar;

namespace {

// Counts the paint events of a widget while `on`.
struct PaintCounter : QObject {
    bool on = true;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (on && e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The bar as it painted before it drew only the parts in the changed band: its background,
// then the whole scroll bar, clipped by the paint system.
struct WholePaintBar : SteadyScrollBar {
    using SteadyScrollBar::SteadyScrollBar;
    void paintEvent(QPaintEvent* e) override {
        {
            QPainter p(this);
            p.fillRect(e->rect(), palette().brush(backgroundRole()));
        }
        QScrollBar::paintEvent(e);
    }
};

} // namespace

// Every value of a long range: what the window shows is what a fresh paint gives, though
// many steps leave the handle on the same pixels and are not repainted.
TEST(SteadyScrollBarWidget, RepaintsOnlyWhenItsLookChanges) {
    SteadyScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    bar.setPageStep(10);
    bar.resize(16, 120);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QCoreApplication::processEvents();
    PaintCounter counter;
    bar.installEventFilter(&counter);
    int skipped = 0, repainted = 0;
    for (int v : {1, 2, 3, 500, 501, 999, 1000, 999, 0}) {
        const int before = counter.paints;
        bar.setValue(v);
        QCoreApplication::processEvents();
        (counter.paints > before ? repainted : skipped)++;
        auto* shown = dynamic_cast<QImage*>(bar.backingStore()->paintDevice());
        ASSERT_NE(shown, nullptr);
        counter.on = false;
        const QImage fresh = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        counter.on = true;
        EXPECT_TRUE(shown->copy(bar.rect()).convertToFormat(QImage::Format_RGB32) == fresh)
            << "value " << v;
    }
    EXPECT_GT(skipped, 0);
    EXPECT_GT(repainted, 0);
}

// The bar paints only the parts that reach a changed band. At every value, in both
// orientations, enabled and disabled: the window shows what painting all of the bar shows.
TEST(SteadyScrollBarWidget, PaintsTheBandAsTheWholeBarWould) {
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        for (bool enabled : {true, false}) {
            const QSize size = o == Qt::Vertical ? QSize(16, 120) : QSize(120, 16);
            QWidget window;
            window.resize(300, 300);
            SteadyScrollBar bar(o, &window);
            WholePaintBar plain(o, &window);
            for (SteadyScrollBar* b : {&bar, static_cast<SteadyScrollBar*>(&plain)}) {
                b->setRange(0, 300);
                b->setPageStep(10);
                b->resize(size);
                b->setEnabled(enabled);
            }
            bar.move(50, 50);
            plain.move(150, 150);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();
            for (int v = 0; v <= 300; ++v) {
                bar.setValue(v);
                plain.setValue(v);
                QCoreApplication::processEvents();
                auto* shown = dynamic_cast<QImage*>(window.backingStore()->paintDevice());
                ASSERT_NE(shown, nullptr);
                auto pixels = [](const QImage& image, const QRect& r) {
                    return image.copy(r).convertToFormat(QImage::Format_RGB32);
                };
                ASSERT_TRUE(pixels(*shown, bar.geometry()) == pixels(*shown, plain.geometry()))
                    << "orientation " << o << ", enabled " << enabled << ", value " << v;
            }
        }
    }
}
