#include "MainFixture.h"

#include "platform/qt/FolderList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace vellum;
using apptest::MainFixture;

namespace {

class ShutdownTest : public MainFixture {
protected:
    // Shows a dialog from its menu and hides it as soon as it is up.
    void OpenAndDismiss(void (frmMain::*menu)()) {
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->hide();
        });
        (window.get()->*menu)();
    }
};

const char* const kSettingsKeys[] = {
    "Lzh",         "Cab",          "Lzh_Exe",      "Cab_Exe",    "Lzh_X",  "Lzh_Lha",
    "Lzh_OptDos",  "Lzh_OptWin16", "Lzh_OptWin32", "Cab_Opt",    "Dir_In", "Dir_Out",
    "Dir_In_Yuko", "Dir_Out_Yuko", "OldDir_In",    "OldDir_Out", "UCase",  "Nozoku",
    "Font_Name",   "Font_Size",    "Font_Bold",    "Font_Italic"};

} // namespace

TEST_F(ShutdownTest, WritesEverySettingAndTheWindowKeys) {
    env.MakeDir('C', "In");
    frmMain& w = Started();
    ASSERT_TRUE(Control<platform::FolderList>("dlbDirIn")->SetPath("C:\\IN"));
    OpenAndDismiss(&frmMain::mnuAbout_Click);
    ASSERT_NE(w.LoadedDialog("frmAbout"), nullptr);
    QSignalSpy down(&w, &frmMain::shutDown);
    w.close();
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(w.LoadedDialog("frmAbout"), nullptr);
    auto keys = StoredKeys();
    for (const char* k : kSettingsKeys)
        EXPECT_EQ(keys.count(k), 1u) << k;
    EXPECT_EQ(keys["Main_WindowState"], "0");
    EXPECT_EQ(keys["Main_Left"], "100");
    EXPECT_EQ(keys["Main_Top"], "100");
    EXPECT_EQ(keys["Main_Width"], "6400");
    EXPECT_EQ(keys["Main_Height"], "6400");
    EXPECT_EQ(keys["OldDir_In"], "C:\\In");
    EXPECT_EQ(keys["OldDir_Out"], "C:\\");
    EXPECT_EQ(keys.count("About_Left"), 1u); // the hidden dialog wrote its keys
    EXPECT_EQ(keys.size(), 22u + 5u + 2u);
}

TEST_F(ShutdownTest, ExitMenuClosesTheWindow) {
    frmMain& w = Started();
    QSignalSpy down(&w, &frmMain::shutDown);
    w.findChild<QAction*>("mnuExit")->trigger();
    EXPECT_EQ(down.count(), 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ShutdownTest, FontMenu) {
    frmMain& w = Started();
    OpenAndDismiss(&frmMain::mnuOption_Click);
    ASSERT_NE(w.LoadedDialog("frmOption"), nullptr);
    const QFont before = Control<QWidget>("lstExec")->font();

    fonts.answer.reset(); // cancel
    w.mnuFont_Click();
    fonts.answer = platform::FontChoice{"ＭＳ 明朝", 10, false, false}; // the same font
    w.mnuFont_Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_NE(w.LoadedDialog("frmOption"), nullptr);

    fonts.answer = platform::FontChoice{"ＭＳ 明朝", 10, false, true};
    w.mnuFont_Click();
    EXPECT_EQ(messages.shown, (std::vector<std::string>{frmMain::kFontLaterMessage}));
    EXPECT_EQ(w.LoadedDialog("frmOption"), nullptr);
    EXPECT_TRUE(w.Settings().Font_Italic);
    EXPECT_EQ(Control<QWidget>("lstExec")->font(), before); // until the next start
    w.close();
    EXPECT_EQ(StoredKeys()["Font_Italic"], "True");
}

TEST_F(ShutdownTest, HelpContexts) {
    frmMain& w = Started();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_F1);
    w.menuBar()->setActiveAction(w.findChild<QAction*>("mnuMkdir"));
    QTest::keyClick(w.menuBar(), Qt::Key_F1);
    w.menuBar()->setActiveAction(nullptr);
    w.mnuHelp_Click();
    ASSERT_EQ(help.calls.size(), 3u);
    EXPECT_EQ(help.calls[0], std::make_pair(std::string("VELLUM.HLP"), 5000));
    EXPECT_EQ(help.calls[1], std::make_pair(std::string("VELLUM.HLP"), 11000));
    EXPECT_EQ(help.calls[2], std::make_pair(std::string("VELLUM.HLP"), -1));
}

TEST_F(ShutdownTest, MenuBarItems) {
    frmMain& w = Started();
    std::vector<std::string> captions;
    for (QAction* a : w.menuBar()->actions())
        captions.push_back(a->text().toStdString() + "/" + std::to_string(a->data().toInt()));
    EXPECT_EQ(captions,
              (std::vector<std::string>{"E(&x)it/6000", "Fon(&t)/7000", "(&L)og/8000",
                                        "(&D)efault/9000", "(&O)ption/10000", "M(&k)dir/11000",
                                        "(&H)elp/13000", "(&A)bout/12000"}));
}

TEST_F(ShutdownTest, LogMenuCopiesAndSaves) {
    frmMain& w = Started();
    w.Log().AddExec("全て終了しました");
    w.findChild<QAction*>("mnuLogCopy")->trigger();
    EXPECT_EQ(clipboard.text, "全て終了しました\r\n");
    save.answer = (env.Root() / "run.LOG").string();
    w.findChild<QAction*>("mnuLogSave")->trigger();
    EXPECT_EQ(std::filesystem::file_size(env.Root() / "run.LOG"), 18u); // 8 CP932 chars + CR LF
}
