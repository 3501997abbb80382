#include "platform/qt/FontSettings.h"
#include "platform/qt/QtFontService.h"

#include <QApplication>
#include <QFontDialog>
#include <QGroupBox>
#include <QListView>
#include <QStringListModel>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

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
    QString preselected;
    std::vector<QStringList> numberLists; // the lists of whole numbers: the size list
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
            preselected = d->currentFont().family();
            for (QListView* list : d->findChildren<QListView*>()) {
                auto* m = qobject_cast<QStringListModel*>(list->model());
                bool number = m && !m->stringList().isEmpty();
                if (number)
                    m->stringList().front().toInt(&number);
                if (number)
                    numberLists.push_back(m->stringList());
            }
            if (size == 0) {
                d->reject();
                return;
            }
            if (size < 0) {
                d->accept();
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

// OK on the dialog as it came up: the face that stands in for the stored name was preselected,
// so nothing changes; and only the sizes that are kept are offered.
TEST(QtFontServiceTest, UntouchedDialogGivesThePresetBack) {
    vellum::platform::InstallFontSubstitutions();
    QtFontService service;
    const FontChoice preset{"ＭＳ 明朝", 10, false, false};
    DialogRobot robot;
    robot.size = -1; // OK without touching anything
    robot.Arm();
    EXPECT_EQ(service.ChooseFont(preset), preset);
    EXPECT_TRUE(robot.sawDialog);
    EXPECT_EQ(robot.preselected.toStdString(), "IPAMincho");
    ASSERT_EQ(robot.numberLists.size(), 1u);
    EXPECT_EQ(robot.numberLists[0], (QStringList{"8", "9", "10"}));
}
