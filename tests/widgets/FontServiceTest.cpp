#include "platform/qt/QtFontService.h"

#include <QApplication>
#include <QFontDialog>
#include <QGroupBox>
#include <QTimer>
#include <gtest/gtest.h>

using vellum::platform::FontChoice;
using vellum::platform::QtFontService;

namespace {

// Answers the font dialog once it is up: records what it offers, picks `size` and presses OK
// (or cancels when size is 0).
struct DialogRobot {
    int size = 0;
    bool sawDialog = false;
    bool effectsShown = true;
    bool scalableOnly = false;
    void Arm() {
        QTimer::singleShot(0, [this] {
            auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            sawDialog = true;
            effectsShown = false;
            for (QGroupBox* box : d->findChildren<QGroupBox*>())
                effectsShown = effectsShown || box->isVisible();
            scalableOnly = d->testOption(QFontDialog::ScalableFonts);
            if (size == 0) {
                d->reject();
                return;
            }
            QFont f = d->currentFont();
            f.setPointSize(size);
            f.setItalic(true);
            d->setCurrentFont(f);
            d->accept();
        });
    }
};

} // namespace

TEST(QtFontServiceTest, ClampsTheSizeAndOffersNoEffects) {
    QtFontService service;
    const FontChoice preset{"DejaVu Serif", 9, false, false};
    struct Case {
        int picked;
        int size;
    } cases[] = {{14, 10}, {6, 8}, {9, 9}};
    for (const Case& c : cases) {
        DialogRobot robot;
        robot.size = c.picked;
        robot.Arm();
        FontChoice got = service.ChooseFont(preset);
        EXPECT_TRUE(robot.sawDialog);
        EXPECT_TRUE(robot.scalableOnly);
        EXPECT_FALSE(robot.effectsShown);
        EXPECT_EQ(got.size, c.size) << c.picked;
        EXPECT_TRUE(got.italic);
    }
    DialogRobot cancel;
    cancel.Arm();
    EXPECT_EQ(service.ChooseFont(preset), preset);
}
