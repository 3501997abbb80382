#include "platform/qt/ExtendedListBox.h"

#include <QTest>
#include <gtest/gtest.h>

using vellum::platform::ExtendedListBox;

namespace {

void Click(ExtendedListBox& box, int row, Qt::KeyboardModifiers mods = {}) {
    QRect r = box.visualItemRect(box.item(row));
    QTest::mouseClick(box.viewport(), Qt::LeftButton, mods, r.center());
}

std::vector<int> SelectedRows(const ExtendedListBox& box) {
    std::vector<int> out;
    for (int i = 0; i < box.ListCount(); ++i)
        if (box.Selected(i))
            out.push_back(i);
    return out;
}

struct ListFixture : ::testing::Test {
    ListFixture() {
        box.resize(200, 400);
        for (int i = 0; i < 10; ++i)
            box.AddItem("ENTRY" + std::to_string(i));
        box.show();
    }
    ExtendedListBox box;
};

} // namespace

TEST_F(ListFixture, ShiftClickDropsControlPicks) {
    Click(box, 1);
    Click(box, 7, Qt::ControlModifier); // anchor moves to 7
    Click(box, 8, Qt::ControlModifier);
    Click(box, 5, Qt::ShiftModifier); // range 8..5, the Ctrl picks outside it are gone
    EXPECT_EQ(SelectedRows(box), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(box.ListIndex(), 5);
    Click(box, 2); // a plain click selects one entry
    EXPECT_EQ(SelectedRows(box), (std::vector<int>{2}));
    Click(box, 2, Qt::ControlModifier); // Ctrl toggles it off again
    EXPECT_TRUE(SelectedRows(box).empty());
}

TEST_F(ListFixture, EntriesAndSelectionState) {
    box.SetSelected(3, true);
    box.RemoveItem(0);
    EXPECT_EQ(box.ListCount(), 9);
    EXPECT_EQ(box.List(0), "ENTRY1");
    EXPECT_TRUE(box.Selected(2));
    box.SelectAll(true);
    EXPECT_EQ(SelectedRows(box).size(), 9u);
    box.SetListIndex(4);
    EXPECT_EQ(box.ListIndex(), 4);
    box.Clear();
    EXPECT_EQ(box.ListCount(), 0);
    EXPECT_EQ(box.List(0), "");
}

TEST(ExtendedListBoxTest, ScrollsAnEntryToTheTop) {
    ExtendedListBox box;
    box.resize(200, 100);
    for (int i = 0; i < 100; ++i)
        box.AddItem(std::to_string(i));
    box.show();
    box.SetTopIndex(40);
    EXPECT_EQ(box.TopIndex(), 40);
}
