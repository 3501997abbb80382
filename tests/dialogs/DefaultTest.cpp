#include "DialogTestKit.h"
#include "dialogs/frmDefault.h"
#include "platform/qt/DriveList.h"
#include "platform/qt/FolderList.h"
#include "platform/qt/TwipsGeometry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vellum;
using dlgtest::Child;
using dlgtest::WhileShown;
using platform::DriveList;
using platform::FolderList;

namespace {

class DefaultTest : public dlgtest::DialogTest {
protected:
    DefaultTest() {
        env.MakeDir('C', "ARC");
        env.MakeDir('C', "work/arc");
        env.MakeDir('C', "A/B/C");
        env.MakeDir('D', "OUT");
    }
};

std::string PathBox(frmDefault& d, const char* name) {
    return Child<QLineEdit>(d, name)->text().toStdString();
}

bool ColumnEnabled(frmDefault& d, const char* suffix) {
    std::string s = suffix;
    bool all = true, any = false;
    for (std::string n : {"lblDrive", "dlbDrive", "lblDir", "dlbDir", "txbDirPath"}) {
        n = n == "txbDirPath" ? "txbDir" + s + "Path" : n + s;
        bool on = Child<QWidget>(d, n.c_str())->isEnabled();
        all = all && on;
        any = any || on;
    }
    EXPECT_EQ(all, any) << "the column is partly enabled";
    return all;
}

struct FillCase {
    const char* name;
    std::string dirIn;
    bool yukoIn;
    std::string dirOut;
    std::string shownIn, shownOut; // path boxes
    bool okEnabled;
    std::string storedIn, storedOut; // after OK
};

TEST_F(DefaultTest, FillingAndStoring) {
    const FillCase cases[] = {
        {"existing folders", "C:\\ARC\\", true, "D:\\OUT\\", "C:\\ARC\\", "D:\\OUT\\", false,
         "C:\\ARC\\", "D:\\OUT\\"},
        {"drive roots and lower case", "C:\\", true, "c:\\work\\arc", "C:\\", "C:\\WORK\\ARC\\",
         false, "C:\\", "C:\\WORK\\ARC\\"},
        {"shortened display, full value", "C:\\A\\B\\C\\", false, "C:\\A\\B\\", "C:\\A\\...\\C\\",
         "C:\\A\\B\\", false, "C:\\A\\B\\C\\", "C:\\A\\B\\"},
        {"a drive that no longer exists", "C:\\ARC\\", true, "Q:\\OUT\\", "C:\\ARC\\", "C:\\", true,
         "C:\\ARC\\", "C:\\"},
        {"a drive that is not ready", "E:\\", true, "D:\\OUT\\", "C:\\", "D:\\OUT\\", true, "C:\\",
         "D:\\OUT\\"},
        {"a folder that no longer exists", "C:\\GONE\\", true, "", "C:\\", "C:\\", true, "C:\\",
         "C:\\"},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.Dir_In = c.dirIn;
        settings.Dir_Out = c.dirOut;
        settings.Dir_In_Yuko = c.yukoIn;
        settings.Dir_Out_Yuko = true;
        frmDefault dlg(ctx);
        WhileShown(dlg, [&] {
            EXPECT_EQ(PathBox(dlg, "txbDirInPath"), c.shownIn);
            EXPECT_EQ(PathBox(dlg, "txbDirOutPath"), c.shownOut);
            EXPECT_EQ(Child<QCheckBox>(dlg, "cbxDriveIn")->isChecked(), c.yukoIn);
            EXPECT_EQ(ColumnEnabled(dlg, "In"), c.yukoIn);
            EXPECT_TRUE(ColumnEnabled(dlg, "Out"));
            EXPECT_EQ(Child<DriveList>(dlg, "dlbDriveOut")->Drive(), c.shownOut[0]);
            EXPECT_EQ(Child<QPushButton>(dlg, "btnOk")->isEnabled(), c.okEnabled);
            if (!c.okEnabled) // make a change so that OK stores
                QTest::mouseClick(Child<QCheckBox>(dlg, "cbxDriveOut"), Qt::LeftButton);
            QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
        });
        EXPECT_EQ(settings.Dir_In, c.storedIn);
        EXPECT_EQ(settings.Dir_Out, c.storedOut);
        EXPECT_EQ(settings.Dir_In_Yuko, c.yukoIn);
        EXPECT_EQ(settings.Dir_Out_Yuko, c.okEnabled);
    }
}

TEST_F(DefaultTest, TickingEnablesTheColumnAndOk) {
    settings.Dir_In = "C:\\ARC\\";
    settings.Dir_In_Yuko = false;
    settings.Dir_Out = "C:\\ARC\\";
    frmDefault dlg(ctx);
    WhileShown(dlg, [&] {
        EXPECT_FALSE(ColumnEnabled(dlg, "In"));
        EXPECT_EQ(Child<FolderList>(dlg, "dlbDirIn")->Path(), "C:\\ARC");
        QTest::mouseClick(Child<QCheckBox>(dlg, "cbxDriveIn"), Qt::LeftButton);
        EXPECT_TRUE(ColumnEnabled(dlg, "In"));
        EXPECT_TRUE(Child<QPushButton>(dlg, "btnOk")->isEnabled());
        QTest::mouseClick(Child<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(settings.Dir_In_Yuko);
}

TEST_F(DefaultTest, PickingDrivesAndFolders) {
    settings.Dir_In = "C:\\ARC\\";
    settings.Dir_Out = "C:\\";
    frmDefault dlg(ctx);
    WhileShown(dlg, [&] {
        auto* drive = Child<DriveList>(dlg, "dlbDriveIn");
        auto* dir = Child<FolderList>(dlg, "dlbDirIn");
        drive->SetDrive("E:"); // not ready: back to the folder's drive
        EXPECT_EQ(drive->Drive(), 'C');
        EXPECT_EQ(dir->Path(), "C:\\ARC");
        drive->SetDrive("D:");
        EXPECT_EQ(dir->Path(), "D:\\");
        EXPECT_EQ(PathBox(dlg, "txbDirInPath"), "D:\\");
        dir->setFocus();
        dir->SetListIndex(0); // OUT
        QTest::keyClick(dir, Qt::Key_Return);
        EXPECT_EQ(PathBox(dlg, "txbDirInPath"), "D:\\OUT\\");
        drive->setFocus();
        QTest::keyClick(drive, Qt::Key_Return);
        EXPECT_EQ(dlg.focusWidget(), dir);
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
    });
    EXPECT_EQ(settings.Dir_In, "D:\\OUT\\");
    EXPECT_EQ(settings.Dir_Out, "C:\\");
}

TEST_F(DefaultTest, EscCancelsAndEnterPressesNothing) {
    settings.Dir_In = settings.Dir_Out = "C:\\ARC\\";
    frmDefault dlg(ctx);
    bool leftOpen = WhileShown(dlg, [&] {
        auto* box = Child<QCheckBox>(dlg, "cbxDriveOut");
        QTest::mouseClick(box, Qt::LeftButton);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible());
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_FALSE(leftOpen);
    EXPECT_TRUE(settings.Dir_Out_Yuko);
}

TEST_F(DefaultTest, FocusOrder) {
    settings.Dir_In = settings.Dir_Out = "C:\\ARC\\";
    frmDefault dlg(ctx);
    WhileShown(dlg, [&] {
        for (int i = 0; i < 2; ++i) // a change, so that OK is enabled
            QTest::mouseClick(Child<QCheckBox>(dlg, "cbxDriveOut"), Qt::LeftButton);
        Child<QCheckBox>(dlg, "cbxDriveIn")->setFocus();
        std::vector<std::string> order;
        for (int i = 0; i < 9 && dlg.focusWidget(); ++i) {
            order.push_back(dlg.focusWidget()->objectName().toStdString());
            QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(order, (std::vector<std::string>{"cbxDriveIn", "dlbDriveIn", "dlbDirIn",
                                                   "cbxDriveOut", "dlbDriveOut", "dlbDirOut",
                                                   "btnOk", "btnCancel", "cbxDriveIn"}));
    });
}

TEST_F(DefaultTest, LayoutOnResize) {
    using namespace platform;
    settings.Dir_In = settings.Dir_Out = "C:\\ARC\\";
    frmDefault dlg(ctx);
    WhileShown(dlg, [&] {
        auto* lblDrive = Child<QLabel>(dlg, "lblDriveIn");
        auto* drive = Child<QWidget>(dlg, "dlbDriveOut");
        auto* lblDir = Child<QLabel>(dlg, "lblDirIn");
        auto* dir = Child<QWidget>(dlg, "dlbDirOut");
        auto* path = Child<QWidget>(dlg, "txbDirOutPath");
        auto* ok = Child<QWidget>(dlg, "btnOk");
        auto* cancel = Child<QWidget>(dlg, "btnCancel");
        auto* right = Child<QWidget>(dlg, "pnlOut");
        const int a = TwipsHeight(lblDrive), b = TwipsHeight(drive), d = TwipsHeight(lblDir),
                  p = TwipsHeight(path);

        dlg.resize(400, 360); // 6000 x 5400 twips
        const int H = 5400 - 615, h = H - 300 - a - b - d - p;
        EXPECT_EQ(TwipsLeft(right), 3000);
        EXPECT_EQ(TwipsWidth(right), 3000);
        EXPECT_EQ(TwipsHeight(right), H);
        EXPECT_EQ(TwipsWidth(dir), 2760);
        EXPECT_EQ(TwipsWidth(Child<QWidget>(dlg, "lblDriveOut")), 2400);
        // Tops in whole pixels (50 twips is 3.33 px).
        auto px = [&](int twips) { return ToPixels(&dlg, twips); };
        EXPECT_EQ(drive->y(), px(100 + a));
        EXPECT_EQ(dir->y(), px(200 + a + b + d));
        EXPECT_EQ(dir->height(), px(h));
        EXPECT_EQ(path->y(), px(250 + a + b + d + h));
        EXPECT_EQ(TwipsLeft(ok), 6000 - 120 - 1095);
        EXPECT_EQ(TwipsLeft(cancel), 6000 - 120 - 1095 - 120 - 1095);

        dlg.resize(30, 60); // too small: lists keep their widths and arrangement
        EXPECT_EQ(TwipsWidth(dir), 2760);
        EXPECT_EQ(dir->height(), px(h));
        EXPECT_EQ(path->y(), px(250 + a + b + d + h));
        EXPECT_EQ(TwipsLeft(ok), 6000 - 120 - 1095);

        dlg.resize(400, 420); // taller again: the lists grow
        EXPECT_EQ(dir->height(), px(h + 900));
    });
}

} // namespace
