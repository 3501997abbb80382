#include "platform/qt/SteadyScrollBar.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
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
