#include "DialogTestKit.h"
#include "dialogs/frmMkdir.h"
#include "dosworld/DriveWorld.h"
#include "platform/qt/TwipsGeometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;
using namespace vellum;
using dlgtest::Child;
using dlgtest::WhileShown;

namespace {

using MkdirTest = dlgtest::DialogTest;

constexpr const char* kYen = "ディレクトリ名には￥は使用できません";
constexpr const char* kSpace = "ディレクトリ名にはスペースは使用できません";
constexpr const char* kFailed = "ﾃﾞｨﾚｸﾄﾘは作成できませんでした。";

struct MkdirCase {
    std::string destination;
    std::string name;
    std::string created; // the new destination; empty: nothing created
    std::string message; // the one message shown, if any
    bool staysOpen = false;
};

TEST_F(MkdirTest, CasesThatMatter) {
    const MkdirCase cases[] = {
        {"C:\\OUT", "Data", "C:\\OUT\\Data", ""},
        {"C:\\", "NEW", "C:\\NEW", ""},
        {"C:\\OUT", "NEW\\", "C:\\OUT\\NEW", ""},
        {"c:\\out", "小文字", "C:\\OUT\\小文字", ""},
        {"C:\\OUT", "表示", "C:\\OUT\\表示", ""}, // 表 is 0x95 0x5C in CP932
        {"C:\\OUT", "全角　空白", "C:\\OUT\\全角　空白", ""},
        {"C:\\OUT", "A\\B", "", kYen, true},
        {"C:\\OUT", "MY DIR", "", kSpace, true},
        {"C:\\OUT", "A\\B C", "", kYen, true},
        {"C:\\OUT", "OLD", "", kFailed},
        {"C:\\OUT", "old", "", kFailed},
        {"C:\\OUT", "\\", "", kFailed},
    };
    for (const MkdirCase& c : cases) {
        SCOPED_TRACE(c.destination + " + " + c.name);
        fs::remove_all(env.Drive('C'));
        env.MakeDir('C', "OUT/OLD");
        main.destination = c.destination;
        main.calls.clear();
        messages.shown.clear();
        frmMkdir dlg(ctx);
        auto* text = Child<QLineEdit>(dlg, "tbxMkdir");
        bool leftOpen = WhileShown(dlg, [&] {
            text->setText(QString::fromStdString(c.name));
            QTest::keyClick(text, Qt::Key_Return);
            if (dlg.isVisible()) {
                EXPECT_EQ(text->text().toStdString(), c.name);
                EXPECT_EQ(dlg.focusWidget(), text);
            }
        });
        EXPECT_EQ(leftOpen, c.staysOpen);
        std::vector<std::string> shown;
        if (!c.message.empty())
            shown.push_back(c.message);
        EXPECT_EQ(messages.shown, shown);
        std::vector<std::string> calls;
        if (!c.created.empty()) {
            EXPECT_TRUE(platform::DriveWorld::Current().FolderExists(c.created));
            calls = {"SetDestinationFolder " + c.created, "Path_Check"};
        }
        EXPECT_EQ(main.calls, calls);
        int entries = 0;
        for (auto it = fs::recursive_directory_iterator(env.Drive('C'));
             it != fs::recursive_directory_iterator(); ++it)
            ++entries;
        EXPECT_EQ(entries, c.created.empty() ? 2 : 3);
    }
}

TEST_F(MkdirTest, EmptyNameDisablesOkSoEnterDoesNothing) {
    frmMkdir dlg(ctx);
    bool leftOpen = WhileShown(dlg, [&] {
        auto* text = Child<QLineEdit>(dlg, "tbxMkdir");
        EXPECT_FALSE(Child<QPushButton>(dlg, "btnOk")->isEnabled());
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, "X");
        EXPECT_TRUE(Child<QPushButton>(dlg, "btnOk")->isEnabled());
        QTest::keyClick(text, Qt::Key_Backspace);
        EXPECT_FALSE(Child<QPushButton>(dlg, "btnOk")->isEnabled());
    });
    EXPECT_TRUE(leftOpen);
    EXPECT_TRUE(main.calls.empty());
}

TEST_F(MkdirTest, TheParentLabelIsShortened) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\A\\B\\C\\D", "C:\\A\\...\\C\\D"},
        {"C:\\A\\B\\C", "C:\\A\\B\\C"},
        {"c:\\arc", "C:\\ARC"},
    };
    frmMkdir dlg(ctx);
    for (const auto& [destination, label] : cases) {
        main.destination = destination;
        WhileShown(dlg, [&] {
            EXPECT_EQ(Child<QLabel>(dlg, "lblMkdirGenDir")->text().toStdString(), label);
        });
    }
}

TEST_F(MkdirTest, SecondOpeningIsEmptyAgainAndKeepsItsPlace) {
    frmMkdir dlg(ctx);
    auto* text = Child<QLineEdit>(dlg, "tbxMkdir");
    WhileShown(dlg, [&] {
        QTest::keyClicks(text, "abc");
        dlg.move(300, 200);
        dlg.resize(400, dlg.height());
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    main.destination = "C:\\OUT";
    WhileShown(dlg, [&] {
        EXPECT_TRUE(text->text().isEmpty());
        EXPECT_EQ(dlg.focusWidget(), text);
        EXPECT_EQ(Child<QLabel>(dlg, "lblMkdirGenDir")->text(), "C:\\OUT");
        EXPECT_EQ(dlg.pos(), QPoint(300, 200));
        EXPECT_EQ(dlg.width(), 400);
    });
    EXPECT_TRUE(main.calls.empty());
}

TEST_F(MkdirTest, ResizeKeepsTheHeightAndMovesTheButtons) {
    using namespace platform;
    store.SetInt("Mkdir_Width", 6000);
    frmMkdir dlg(ctx);
    int height = dlg.height();
    EXPECT_EQ(TwipsHeight(&dlg), 1575);
    EXPECT_EQ(TwipsWidth(&dlg), 6000);
    auto* ok = Child<QPushButton>(dlg, "btnOk");
    auto* cancel = Child<QPushButton>(dlg, "btnCancel");
    auto* text = Child<QLineEdit>(dlg, "tbxMkdir");
    struct Row {
        int width, textWidth, okLeft, cancelLeft;
    };
    // Inner widths in pixels (15 twips each): 6000, 4575 and a window too narrow for the steps.
    WhileShown(dlg, [&] {
        for (Row r :
             {Row{400, 3240, 4785, 3570}, Row{305, 1815, 3360, 2145}, Row{100, 1815, 285, 2145}}) {
            SCOPED_TRACE(r.width);
            dlg.resize(r.width, height + 50);
            EXPECT_EQ(dlg.height(), height);
            EXPECT_EQ(TwipsWidth(text), r.textWidth);
            EXPECT_EQ(TwipsLeft(ok), r.okLeft);
            EXPECT_EQ(TwipsLeft(cancel), r.cancelLeft);
        }
    });
}

} // namespace
