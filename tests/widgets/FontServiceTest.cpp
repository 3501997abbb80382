#include "platform/qt/FontDialog.h"
#include "platform/qt/FontSettings.h"
#include "platform/qt/QtFontService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

using vellum::platform::FontChoice;
using vellum::platform::FontDialog;
using vellum::platform::QtFontService;

namespace {

QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; list && i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Answers the font dialog once it is up: records what it offers, picks the size and the style
// row given and presses OK (or cancels when size is 0; OK untouched when it is -1).
struct DialogRobot {
    int size = 0;
    int style = 2; // 斜体
    bool sawDialog = false;
    bool modal = false;
    bool effectsShown = true;
    bool scalableOnly = false;
    QString preselected, styleNow;
    QStringList faces, styles, sizes;
    QFont sample;
    void Arm() {
        QTimer::singleShot(0, [this] {
            auto* d = qobject_cast<FontDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            sawDialog = true;
            modal = d->isModal();
            effectsShown = !d->findChildren<QCheckBox*>().isEmpty();
            auto* face = d->findChild<QListWidget*>("fontFace");
            auto* style = d->findChild<QListWidget*>("fontStyle");
            auto* sizes_ = d->findChild<QListWidget*>("fontSize");
            faces = Rows(face);
            styles = Rows(style);
            sizes = Rows(sizes_);
            scalableOnly = !faces.isEmpty();
            for (const QString& f : faces)
                scalableOnly = scalableOnly && QFontDatabase::isSmoothlyScalable(f);
            preselected = face && face->currentItem() ? face->currentItem()->text() : QString();
            styleNow = style && style->currentItem() ? style->currentItem()->text() : QString();
            if (size == 0) {
                d->reject();
                return;
            }
            if (size > 0) {
                style->setCurrentRow(this->style);
                const auto at = sizes_->findItems(QString::number(size), Qt::MatchExactly);
                if (!at.isEmpty())
                    sizes_->setCurrentItem(at.front());
            }
            sample = d->findChild<QLabel*>("fontSample")->font();
            d->accept();
        });
    }
};

} // namespace

TEST(QtFontServiceTest, OffersTheKeptSizesAndNoEffects) {
    QtFontService service;
    const FontChoice preset{"DejaVu Serif", 9, false, false};
    struct Case {
        int picked;
        int size;
    } cases[] = {{10, 10}, {8, 8}, {9, 9}, {14, 9}}; // 14 is not offered: the preset stays
    for (const Case& c : cases) {
        DialogRobot robot;
        robot.size = c.picked;
        robot.Arm();
        FontChoice got = service.ChooseFont(preset);
        EXPECT_TRUE(robot.sawDialog);
        EXPECT_TRUE(robot.modal);
        EXPECT_TRUE(robot.scalableOnly);
        EXPECT_FALSE(robot.effectsShown);
        EXPECT_EQ(robot.sizes, (QStringList{"8", "9", "10"}));
        EXPECT_EQ(got.size, c.size) << c.picked;
        EXPECT_TRUE(got.italic);
        EXPECT_FALSE(got.bold);
    }
    DialogRobot cancel;
    cancel.Arm();
    EXPECT_EQ(service.ChooseFont(preset), preset);
}

// OK on the dialog as it came up: the face that stands in for the stored name was preselected,
// so nothing changes.
TEST(QtFontServiceTest, UntouchedDialogGivesThePresetBack) {
    vellum::platform::InstallFontSubstitutions();
    QtFontService service;
    for (const FontChoice& preset :
         {FontChoice{"ＭＳ 明朝", 10, false, false}, FontChoice{"ＭＳ 明朝", 8, true, true}}) {
        DialogRobot robot;
        robot.size = -1; // OK without touching anything
        robot.Arm();
        EXPECT_EQ(service.ChooseFont(preset), preset);
        EXPECT_TRUE(robot.sawDialog);
        EXPECT_EQ(robot.preselected.toStdString(), "IPAMincho");
        EXPECT_EQ(robot.styleNow, QString::fromUtf8(preset.bold ? "太字 斜体" : "標準"));
    }
}

// IPAMincho, the stand-in for "ＭＳ 明朝", has only a regular face: every style is offered all
// the same, and the one chosen is what the dialog gives back and shows in its sample.
TEST(QtFontServiceTest, EveryStyleForIpaMincho) {
    vellum::platform::InstallFontSubstitutions();
    QtFontService service;
    const FontChoice preset{"ＭＳ 明朝", 10, false, false};
    struct Case {
        int row;
        bool bold, italic;
    } cases[] = {{1, true, false}, {2, false, true}, {3, true, true}, {0, false, false}};
    for (const Case& c : cases) {
        DialogRobot robot;
        robot.size = 9;
        robot.style = c.row;
        robot.Arm();
        const FontChoice got = service.ChooseFont(preset);
        EXPECT_EQ(robot.styles,
                  (QStringList{QString::fromUtf8("標準"), QString::fromUtf8("太字"),
                               QString::fromUtf8("斜体"), QString::fromUtf8("太字 斜体")}));
        EXPECT_EQ(got, (FontChoice{"ＭＳ 明朝", 9, c.bold, c.italic})) << c.row;
        EXPECT_EQ(robot.sample.bold(), c.bold);
        EXPECT_EQ(robot.sample.italic(), c.italic);
        EXPECT_EQ(robot.sample.pointSize(), 9);
    }
}
