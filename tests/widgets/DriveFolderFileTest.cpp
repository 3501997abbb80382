#include "platform/qt/DriveList.h"
#include "platform/qt/FileList.h"
#include "platform/qt/FolderList.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vellum::platform;

TEST(DriveListTest, ShowsDrivesAndTheirRoots) {
    vbtest::TestEnvironment env({{'C', "c"}, {'D', ""}, {'E', "e"}});
    DriveList list;
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(0).toStdString(), "c: [" + env.Drive('C').string() + "]");
    EXPECT_EQ(list.Drive(), 'C');
    EXPECT_EQ(list.DriveText(), "c:");
    QSignalSpy spy(&list, &DriveList::driveChanged);
    EXPECT_TRUE(list.SetDrive("e:\\sub"));
    EXPECT_EQ(list.Drive(), 'E');
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(list.SetDrive("E:"));
    EXPECT_EQ(spy.count(), 1); // no change, no signal
    EXPECT_FALSE(list.SetDrive("q:"));
    EXPECT_TRUE(list.ShowDrive('c'));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(list.Drive(), 'C');
}

struct FolderFixture : ::testing::Test {
    FolderFixture() : env({{'C', "c"}, {'D', ""}}) {
        env.MakeDir('C', "Arc/Sub1");
        env.MakeDir('C', "Arc/sub2");
        env.MakeDir('C', "Arc/.hidden");
        env.MakeDir('C', "Other");
    }
    vbtest::TestEnvironment env;
    FolderList list;
};

TEST_F(FolderFixture, PositionalModel) {
    ASSERT_TRUE(list.SetPath("c:\\arc"));
    EXPECT_EQ(list.Path(), "C:\\Arc");
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.TopPosition(), -2);
    EXPECT_EQ(list.List(-2), "C:\\");
    EXPECT_EQ(list.List(-1), "C:\\Arc");
    EXPECT_EQ(list.List(0), "C:\\Arc\\Sub1");
    EXPECT_EQ(list.List(1), "C:\\Arc\\sub2");
    EXPECT_EQ(list.List(2), "");
    EXPECT_EQ(list.count(), 4);
}

TEST_F(FolderFixture, FailingPathsChangeNothing) {
    ASSERT_TRUE(list.SetPath("C:\\Arc"));
    QSignalSpy spy(&list, &FolderList::pathChanged);
    EXPECT_FALSE(list.SetPath("C:\\Missing"));
    EXPECT_FALSE(list.SetPath("D:"));
    EXPECT_FALSE(list.SetPath("Q:\\"));
    EXPECT_EQ(list.Path(), "C:\\Arc");
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(FolderFixture, EnterAndBackspace) {
    ASSERT_TRUE(list.SetPath("C:\\Arc"));
    list.show();
    list.setFocus();
    struct Step {
        int highlight;
        Qt::Key key;
        const char* path;
    } steps[] = {
        {-1, Qt::Key_Return, "C:\\Arc"},         // the open folder: nothing changes
        {1, Qt::Key_Return, "C:\\Arc\\sub2"},    // a subfolder opens
        {-1, Qt::Key_Backspace, "C:\\Arc"},      // up one level
        {1, Qt::Key_Backspace, "C:\\Arc\\Sub1"}, // subfolder k: the line at k-1
        {-2, Qt::Key_Return, "C:\\Arc"},         // an upper folder opens
        {-1, Qt::Key_Backspace, "C:\\"},         // up to the root
        {1, Qt::Key_Return, "C:\\Other"},
        {-2, Qt::Key_Backspace, "C:\\Other"}, // the root highlighted: nothing above it
        {-1, Qt::Key_Backspace, "C:\\"},
        {-1, Qt::Key_Backspace, "C:\\"}, // at the root there is nothing above
    };
    for (const Step& s : steps) {
        list.SetListIndex(s.highlight);
        QTest::keyClick(&list, s.key);
        EXPECT_EQ(list.Path(), s.path) << s.highlight;
        if (s.highlight != -2 || s.key != Qt::Key_Backspace) {
            EXPECT_EQ(list.ListIndex(), -1);
        }
    }
}

TEST_F(FolderFixture, RefreshReadsTheDisk) {
    ASSERT_TRUE(list.SetPath("C:\\Arc"));
    list.SetListIndex(1);
    list.Refresh(); // nothing changed on disk: the highlight stays
    EXPECT_EQ(list.ListIndex(), 1);
    env.MakeDir('C', "Arc/New");
    EXPECT_EQ(list.ListCount(), 2);
    list.Refresh();
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.List(0), "C:\\Arc\\New");
}

TEST_F(FolderFixture, RefreshMovesUpWhenTheFolderHasGone) {
    env.MakeDir('C', "Arc/Sub1/Deep/Deeper");
    ASSERT_TRUE(list.SetPath("C:\\ARC\\SUB1\\DEEP\\DEEPER"));
    QSignalSpy spy(&list, &FolderList::pathChanged);
    std::filesystem::remove_all(env.Drive('C') / "Arc/Sub1/Deep");
    list.Refresh();
    EXPECT_EQ(list.Path(), "C:\\Arc\\Sub1");
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.ListCount(), 0);
}

TEST(FileListTest, PatternSortingAndHiddenFiles) {
    vbtest::TestEnvironment env;
    for (const char* n : {"b.lzh", "A.LZH", "c.Exe", ".hid.lzh", "d.txt", "e.lha"})
        env.WriteFile('C', std::string("arc/") + n);
    env.MakeDir('C', "arc/dir.lzh");
    FileList list;
    list.SetPattern("*.LZH");
    list.SetPath("C:\\ARC");
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"A.LZH", "b.lzh"}));
    list.SetPattern("*.LZH;*.EXE;*.LHA");
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"A.LZH", "b.lzh", "c.Exe", "e.lha"}));
    list.SetSelected(1, true);
    env.WriteFile('C', "arc/B2.lzh");
    list.Refresh();
    EXPECT_EQ(list.List(2), "B2.lzh");
    EXPECT_FALSE(list.Selected(1));
    list.SetPattern("abcdzyxw.___");
    EXPECT_EQ(list.ListCount(), 0);
}
