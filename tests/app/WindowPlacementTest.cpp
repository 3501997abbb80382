#include "MainFixture.h"

#include "app/WindowPlacement.h"

#include <QMenuBar>
#include <QScreen>

using vellum::app::FitOnScreen;

TEST(WindowPlacement, BringsTheWindowOntoTheArea) {
    const QRect area(0, 0, 1280, 1000);
    const QSize least(400, 40);
    struct Case {
        QRect stored;
        QRect fitted;
    } cases[] = {
        {{7, 7, 427, 427}, {7, 7, 427, 427}},         // fits: unchanged
        {{6666667, 7, 427, 0}, {853, 7, 427, 40}},    // far right, no height
        {{7, 7, -7, 427}, {7, 7, 400, 427}},          // negative width
        {{-333, -333, 427, 427}, {0, 0, 427, 427}},   // above and left of the area
        {{100, 900, 427, 427}, {100, 573, 427, 427}}, // hangs over the bottom
        {{50, 50, 5000, 3000}, {0, 0, 1280, 1000}},   // larger than the area
        {{0, 0, 0, 0}, {0, 0, 400, 40}},              // nothing at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitOnScreen(c.stored, area, least), c.fitted)
            << c.stored.x() << "," << c.stored.y();
    // An area that starts elsewhere (a panel on the left, a second screen).
    EXPECT_EQ(FitOnScreen({0, 0, 427, 427}, {1280, 30, 1024, 738}, least),
              QRect(1280, 30, 427, 427));
}

namespace {
class PlacementTest : public apptest::MainFixture {};
} // namespace

// Without a window manager as well: the stored values are only the request.
TEST_F(PlacementTest, OffScreenValuesGiveAWindowOnTheScreen) {
    WriteSettings("Main_Left=99999999\nMain_Top=100\nMain_Width=6400\nMain_Height=2\n");
    vellum::frmMain& w = Started();
    const QRect area = w.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(w.frameGeometry())) << w.frameGeometry().x();
    EXPECT_GE(w.height(), w.menuBar()->sizeHint().height());
    const QRect t = w.OuterGeometryTwips();
    EXPECT_EQ(t.width(), 6405); // 427 pixels
    w.close();
    EXPECT_EQ(StoredKeys()["Main_Left"], std::to_string(t.x()));
    EXPECT_EQ(StoredKeys()["Main_Height"], std::to_string(t.height()));
}
