// The source file list re-read from disk (the end of a batch run, a new folder): whether the
// files changed or not, nothing stays selected and the view stays where it was.
#include "platform/qt/FileList.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using vellum::platform::FileList;

TEST(FileListRereadTest, DropsTheSelectionAndKeepsTheView) {
    vbtest::TestEnvironment env;
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("F" + std::to_string(100 + i) + ".LZH");
        env.WriteFile('C', "arc/" + names.back());
    }
    FileList list;
    list.resize(160, 120);
    list.SetPath("C:\\ARC");
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    struct Case {
        const char* what;
        const char* added; // a file written before the re-read, or none
    } cases[] = {{"unchanged", nullptr}, {"a file more", "F099.LZH"}, {"unchanged again", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.added) {
            env.WriteFile('C', std::string("arc/") + c.added);
            names.insert(names.begin(), c.added);
        }
        list.SetSelected(3, true);
        list.SetSelected(30, true);
        list.SetListIndex(30);
        list.SetTopIndex(25);
        QCoreApplication::processEvents();
        ASSERT_EQ(list.TopIndex(), 25);
        list.Refresh();
        QCoreApplication::processEvents();
        EXPECT_EQ(list.Items(), names);
        EXPECT_FALSE(list.Selected(3));
        EXPECT_FALSE(list.Selected(30));
        EXPECT_EQ(list.ListIndex(), -1);
        EXPECT_EQ(list.TopIndex(), 25);
    }
}
