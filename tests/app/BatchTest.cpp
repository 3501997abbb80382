#include "MainFixture.h"

#include "platform/qt/DriveList.h"
#include "platform/qt/FolderList.h"
#include "runlog/LogLines.h"

#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace vellum;
using apptest::MainFixture;
namespace lines = vellum::runlog::lines;

namespace {

class BatchTest : public MainFixture {
protected:
    void SetUp() override {
        env.MakeDir('C', "Out");
        Started();
        ASSERT_TRUE(Control<platform::FolderList>("dlbDirOut")->SetPath("C:\\OUT"));
        for (const char* e : {"C:\\A.LZH", "C:\\B.LZH", "C:\\C.LZH", "C:\\D.LZH", "C:\\E.LZH"})
            Queue()->AddItem(e);
        window->Button_Check();
        window->Log().AddExec("an earlier run");
    }
    std::vector<std::string> LogLines() const {
        return {window->Log().Lines().begin(), window->Log().Lines().end()};
    }
    bool AnySelected() const {
        for (int i = 0; i < Queue()->ListCount(); ++i)
            if (Queue()->Selected(i))
                return true;
        return false;
    }
    void ExpectIdle() const {
        EXPECT_FALSE(window->Running());
        EXPECT_FALSE(Control<QPushButton>("btnCancel")->isEnabled());
        EXPECT_TRUE(Control<QWidget>("pnlLeft")->isEnabled());
        EXPECT_TRUE(Control<QWidget>("pnlRight")->isEnabled());
        EXPECT_TRUE(window->findChild<QAction*>("mnuFont")->isEnabled());
        EXPECT_EQ(Control<QPushButton>("btnVellum1")->isEnabled(), Queue()->ListCount() > 0);
        EXPECT_FALSE(AnySelected());
        EXPECT_FALSE(window->Batch().CancelFlag());
    }
};

} // namespace

TEST_F(BatchTest, VerdictsDecideWhatStays) {
    struct Case {
        std::deque<std::int16_t> verdicts;
        int calls;
        std::vector<std::string> left;
        std::string_view last;
    } cases[] = {
        {{0, 1, 0, -1}, 4, {"C:\\B.LZH", "C:\\D.LZH", "C:\\E.LZH"}, lines::Stopped},
        {{0, 0, 0, 0, 0}, 5, {}, lines::AllFinished},
        {{1, 1, 1, 1, 1},
         5,
         {"C:\\A.LZH", "C:\\B.LZH", "C:\\C.LZH", "C:\\D.LZH", "C:\\E.LZH"},
         lines::AllFinished},
        {{-1},
         1,
         {"C:\\A.LZH", "C:\\B.LZH", "C:\\C.LZH", "C:\\D.LZH", "C:\\E.LZH"},
         lines::Stopped},
    };
    for (const Case& c : cases) {
        Queue()->Clear();
        for (const char* e : {"C:\\A.LZH", "C:\\B.LZH", "C:\\C.LZH", "C:\\D.LZH", "C:\\E.LZH"})
            Queue()->AddItem(e);
        window->Button_Check();
        converter.verdicts = c.verdicts;
        converter.seen.clear();
        QTest::mouseClick(Control<QPushButton>("btnVellum1"), Qt::LeftButton);
        EXPECT_EQ(converter.seen.size(), static_cast<size_t>(c.calls));
        EXPECT_EQ(QueueTexts(), c.left);
        EXPECT_EQ(LogLines(), (std::vector<std::string>{std::string(c.last)}));
        EXPECT_EQ(converter.seen.front(), "C:\\A.LZH|C:\\Out\\|1");
        ExpectIdle();
    }
}

TEST_F(BatchTest, EverythingIsLockedWhileItRuns) {
    Control<platform::DriveList>("dlbDriveOut")->SetDrive("c:");
    ASSERT_TRUE(Control<platform::FolderList>("dlbDirOut")->SetPath("C:\\"));
    converter.during = [&](int call) {
        if (call != 0)
            return;
        EXPECT_TRUE(window->Running());
        for (const char* name : {"btnVellum0", "btnVellum1", "btnVellum2"})
            EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
        EXPECT_TRUE(Control<QPushButton>("btnCancel")->isEnabled());
        EXPECT_FALSE(Control<QWidget>("pnlLeft")->isEnabled());
        EXPECT_FALSE(Control<QWidget>("pnlRight")->isEnabled());
        for (QAction* a : window->menuBar()->actions())
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        EXPECT_EQ(window->Log().Count(), 0u); // the earlier run's lines are gone
        for (int i = 0; i < Queue()->ListCount(); ++i)
            EXPECT_TRUE(Queue()->Selected(i));
    };
    window->btnVellum_Click(0);
    EXPECT_EQ(converter.seen.front(), "C:\\A.LZH|C:\\|0"); // a root keeps its single "\"
    EXPECT_EQ(ui.passes, 5);
    ExpectIdle();
}

TEST_F(BatchTest, StopBeforeTheFirstEntry) {
    ui.onPass = [&](int pass) {
        if (pass == 0)
            QTest::mouseClick(Control<QPushButton>("btnCancel"), Qt::LeftButton);
    };
    window->btnVellum_Click(1);
    EXPECT_TRUE(converter.seen.empty());
    EXPECT_EQ(QueueTexts().size(), 5u);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{std::string(lines::Stopped)}));
    ExpectIdle();
}

TEST_F(BatchTest, StopDuringAnEntryLetsItFinish) {
    converter.during = [&](int call) {
        if (call == 1)
            window->btnCancel_Click();
    };
    window->btnVellum_Click(1);
    EXPECT_EQ(converter.seen.size(), 2u);
    EXPECT_EQ(QueueTexts(), (std::vector<std::string>{"C:\\C.LZH", "C:\\D.LZH", "C:\\E.LZH"}));
    EXPECT_EQ(LogLines().back(), lines::Stopped);
    ExpectIdle();
}

TEST_F(BatchTest, CloseDuringARunStopsItAndShutsDown) {
    QSignalSpy down(window.get(), &frmMain::shutDown);
    converter.during = [&](int call) {
        if (call == 0)
            window->close();
    };
    window->btnVellum_Click(1);
    EXPECT_EQ(converter.seen.size(), 1u);
    EXPECT_EQ(QueueTexts().size(), 4u);
    EXPECT_EQ(LogLines().back(), lines::Stopped);
    EXPECT_EQ(down.count(), 1);
    EXPECT_FALSE(window->isVisible());
    auto keys = StoredKeys();
    EXPECT_EQ(keys["OldDir_Out"], "C:\\Out");
    EXPECT_EQ(keys.count("Main_Left"), 1u);
}
