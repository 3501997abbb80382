#include "MainFixture.h"

#include "platform/qt/DriveList.h"
#include "platform/qt/FileList.h"
#include "platform/qt/FolderList.h"
#include "selection/WorkQueue.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vellum;
using apptest::MainFixture;
using platform::DriveList;
using platform::FileList;
using platform::FolderList;

namespace {

class PanelsQueueTest : public MainFixture {
protected:
    void SetUp() override {
        for (int i = 0; i < 10; ++i)
            env.WriteFile('E', "arc/new" + std::to_string(i) + ".lzh");
        env.WriteFile('E', "arc/other.txt");
        // UNLHA.DLL present, so the pattern is *.LZH (the file only has to be there).
        env.WriteFile('C', "x"); // keeps C: non-empty
        std::filesystem::copy_file(env.Drive('E') / "arc/new0.lzh", env.SystemDir() / "UNLHA.DLL");
        Started();
        ASSERT_TRUE(Control<DriveList>("dlbDriveIn")->SetDrive("E:"));
        ASSERT_TRUE(In()->SetPath("E:\\ARC"));
    }
    FolderList* In() const { return Control<FolderList>("dlbDirIn"); }
    FolderList* Out() const { return Control<FolderList>("dlbDirOut"); }
    FileList* Files() const { return Control<FileList>("flbFileIn"); }
    bool ExecEnabled() const { return Control<QPushButton>("btnVellum0")->isEnabled(); }
    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            Queue()->AddItem("C:\\OLD\\F" + std::to_string(i) + ".LZH");
    }
};

} // namespace

TEST_F(PanelsQueueTest, SourceFolderListsItsArchives) {
    EXPECT_EQ(Control<DriveList>("dlbDriveIn")->Drive(), 'E');
    EXPECT_EQ(Files()->Pattern(), "*.LZH");
    EXPECT_EQ(Files()->ListCount(), 10);
}

TEST_F(PanelsQueueTest, AddAllAt995) {
    Fill(995);
    Files()->SetSelected(2, true);
    window->btnAllAdd_Click();
    EXPECT_EQ(Queue()->ListCount(), 1000);
    EXPECT_EQ(Queue()->List(995), "E:\\ARC\\NEW0.LZH");
    EXPECT_EQ(Queue()->List(999), "E:\\ARC\\NEW4.LZH");
    EXPECT_EQ(messages.shown, (std::vector<std::string>{selection::kQueueFullMessage}));
    EXPECT_FALSE(Files()->Selected(2));
    EXPECT_EQ(ui.waits, 0);
    EXPECT_TRUE(ExecEnabled());
}

TEST_F(PanelsQueueTest, FullQueueOfDuplicatesStillShowsTheLimit) {
    Fill(990);
    window->btnAllAdd_Click();
    ASSERT_EQ(Queue()->ListCount(), 1000);
    EXPECT_TRUE(messages.shown.empty());
    window->btnAllAdd_Click();
    EXPECT_EQ(Queue()->ListCount(), 1000);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(PanelsQueueTest, AddSelectedAndDuplicateInOtherCase) {
    Queue()->AddItem("e:\\arc\\new1.lzh");
    Files()->SetSelected(1, true);
    Files()->SetSelected(3, true);
    QTest::mouseClick(Control<QWidget>("btnOneAdd"), Qt::LeftButton);
    EXPECT_EQ(QueueTexts(), (std::vector<std::string>{"e:\\arc\\new1.lzh", "E:\\ARC\\NEW3.LZH"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PanelsQueueTest, RemoveSelectedAndRemoveAll) {
    Fill(6);
    for (int i : {2, 3, 4})
        Queue()->SetSelected(i, true);
    window->btnOneDel_Click();
    EXPECT_EQ(QueueTexts(),
              (std::vector<std::string>{"C:\\OLD\\F0.LZH", "C:\\OLD\\F1.LZH", "C:\\OLD\\F5.LZH"}));
    Queue()->SetSelected(2, true);
    window->btnOneDel_Click();
    EXPECT_EQ(Queue()->ListCount(), 2);
    window->btnAllDel_Click();
    EXPECT_EQ(Queue()->ListCount(), 0);
    EXPECT_FALSE(ExecEnabled());
    window->btnAllDel_Click();
    EXPECT_FALSE(ExecEnabled());
}

TEST_F(PanelsQueueTest, NotReadyDriveFallsBackOnBothSides) {
    Queue()->AddItem("E:\\ARC\\NEW0.LZH");
    Files()->SetSelected(0, true);
    auto* driveIn = Control<DriveList>("dlbDriveIn");
    EXPECT_TRUE(driveIn->SetDrive("d:"));
    EXPECT_EQ(driveIn->Drive(), 'E');
    EXPECT_EQ(In()->Path(), "E:\\arc");
    EXPECT_EQ(Files()->ListCount(), 10);
    EXPECT_TRUE(Files()->Selected(0));
    EXPECT_EQ(Queue()->ListCount(), 1);

    auto* driveOut = Control<DriveList>("dlbDriveOut");
    auto* label = Control<QLabel>("lblDriveOut");
    label->setText("x");
    const std::string before = Out()->Path();
    // The user picks D: in the list.
    driveOut->showPopup();
    driveOut->activated(driveOut->findData(QChar('D')));
    driveOut->hidePopup();
    EXPECT_EQ(driveOut->Drive(), 'C');
    EXPECT_EQ(Out()->Path(), before);
    EXPECT_EQ(label->text().toStdString(), frmMain::kLabelOut);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PanelsQueueTest, CopyButtonsAndDestinationText) {
    window->btnDirOutCopy_Click();
    EXPECT_EQ(Control<DriveList>("dlbDriveOut")->Drive(), 'E');
    EXPECT_EQ(Out()->Path(), "E:\\arc");
    EXPECT_EQ(Control<QLineEdit>("txbDirOutPath")->text().toStdString(), "E:\\ARC\\");
    ASSERT_TRUE(In()->SetPath("C:\\"));
    window->btnDirInCopy_Click();
    EXPECT_EQ(In()->Path(), "E:\\arc");
    EXPECT_EQ(Files()->ListCount(), 10);
}

TEST_F(PanelsQueueTest, DirCopyOpensTheFolderOfTheFocusedEntry) {
    window->btnDirCopy_Click(); // empty queue: nothing
    EXPECT_EQ(In()->Path(), "E:\\arc");
    Queue()->AddItem("NOFOLDER.LZH");
    Queue()->AddItem("C:\\DATA1.LZH");
    Queue()->SetListIndex(0);
    window->btnDirCopy_Click(); // no folder part: nothing
    EXPECT_EQ(In()->Path(), "E:\\arc");
    Queue()->SetListIndex(1);
    window->btnDirCopy_Click();
    EXPECT_EQ(In()->Path(), "C:\\");
    EXPECT_EQ(Control<DriveList>("dlbDriveIn")->Drive(), 'C');
    EXPECT_EQ(Files()->Path(), "C:\\");
}

TEST_F(PanelsQueueTest, ClearCbxAndPatternMake) {
    Fill(3);
    window->Log().AddExec("line");
    Files()->SetSelected(0, true);
    window->Settings().LzhProfile.Lha = true;
    env.WriteFile('E', "arc/more.LHA");
    window->Pattern_Make();
    window->Clear_Cbx();
    EXPECT_EQ(Files()->Pattern(), "*.LZH;*.LHA");
    EXPECT_EQ(Files()->ListCount(), 11);
    EXPECT_EQ(Queue()->ListCount(), 0);
    EXPECT_EQ(window->Log().Count(), 0u);
    EXPECT_FALSE(ExecEnabled());
}

// The output folder removed before a run: after the run the lists show the nearest folder that
// is still there.
TEST_F(PanelsQueueTest, PathCheckMovesUpFromAFolderThatHasGone) {
    env.WriteFile('C', "a.lzh");
    env.MakeDir('C', "vanish");
    frmMain& w = Started("C:\\A.LZH");
    ASSERT_TRUE(w.SetDestinationFolder("C:\\vanish"));
    std::filesystem::remove(env.Drive('C') / "vanish");
    w.btnVellum_Click(0);
    EXPECT_EQ(Control<platform::FolderList>("dlbDirOut")->Path(), "C:\\");
    EXPECT_EQ(Control<QLineEdit>("txbDirOutPath")->text().toStdString(), "C:\\");
}
