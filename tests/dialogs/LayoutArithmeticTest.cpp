#include "dialogs/DefaultLayout.h"
#include "dialogs/MkdirLayout.h"

#include <gtest/gtest.h>

using namespace vellum;

namespace {

DefaultLayoutInput Default(int width, int height) {
    DefaultLayoutInput in;
    in.innerWidth = width;
    in.innerHeight = height;
    in.columnHeight = 3000;
    in.driveLabelHeight = 195;
    in.driveListHeight = 315;
    in.dirLabelHeight = 195;
    in.pathBoxHeight = 300;
    in.okWidth = in.cancelWidth = 1095;
    in.okLeft = 3665;
    return in;
}

TEST(DefaultLayoutTest, Arithmetic) {
    DefaultLayoutResult r = DefaultLayout(Default(6001, 5400));
    EXPECT_EQ(r.columnHeight, 4785);
    EXPECT_EQ(r.columnWidth, 3000); // 3000.5 goes to the even neighbour
    EXPECT_EQ(r.listWidth, 2760);
    EXPECT_EQ(r.driveLabelWidth, 2400);
    ASSERT_TRUE(r.tops);
    EXPECT_EQ(r.tops->checkAndDriveLabel, 50);
    EXPECT_EQ(r.tops->driveList, 295);
    EXPECT_EQ(r.tops->dirLabel, 660);
    EXPECT_EQ(r.tops->dirList, 905);
    EXPECT_EQ(r.tops->dirListHeight, 4785 - 300 - 195 - 315 - 195 - 300);
    EXPECT_EQ(r.tops->pathBox, 905 + 3480 + 50);
    EXPECT_EQ(r.okLeft, 6001 - 120 - 1095);
    EXPECT_EQ(r.cancelLeft, 6001 - 120 - 1095 - 120 - 1095);
}

TEST(DefaultLayoutTest, TooSmallKeepsWhatItCannotCompute) {
    struct Case {
        int width, height;
        bool widths, label, tops, ok, cancel;
    };
    const Case cases[] = {
        {480, 5400, false, false, true, false, true}, // half width 240: no list width
        {1200, 5400, true, false, true, false, true}, // no label width; OK would sit at -15
        {2400, 5400, true, true, true, true, false},  // Cancel would sit at -30
        {6000, 1600, true, true, false, true, true},  // the folder lists would get no height
        {6000, 600, true, true, true, true, true},    // no height at all: pnlLeft's is used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        DefaultLayoutResult r = DefaultLayout(Default(c.width, c.height));
        EXPECT_EQ(r.listWidth.has_value(), c.widths);
        EXPECT_EQ(r.driveLabelWidth.has_value(), c.label);
        EXPECT_EQ(r.tops.has_value(), c.tops);
        EXPECT_EQ(r.okLeft.has_value(), c.ok);
        EXPECT_EQ(r.cancelLeft.has_value(), c.cancel);
    }
    EXPECT_EQ(DefaultLayout(Default(6000, 600)).columnHeight, 3000);
}

TEST(MkdirLayoutTest, ResizeSteps) {
    struct Case {
        int width;
        std::optional<int> text, ok, cancel;
    };
    const Case cases[] = {
        {4575, 1815, 3360, 2145},
        {6000, 3240, 4785, 3570},
        {2760, std::nullopt, 1545, 330},
        {1300, std::nullopt, 85, std::nullopt},
        {1000, std::nullopt, std::nullopt, 2145},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        MkdirLayoutResult r = MkdirLayout({c.width, 2640, 1095, 3360, 1095});
        EXPECT_EQ(r.textWidth, c.text);
        EXPECT_EQ(r.okLeft, c.ok);
        EXPECT_EQ(r.cancelLeft, c.cancel);
    }
}

} // namespace
