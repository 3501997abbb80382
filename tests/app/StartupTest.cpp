#include "MainFixture.h"

#include "app/MainLayout.h"
#include "platform/qt/FolderList.h"
#include "platform/qt/FontSettings.h"
#include "platform/qt/TwipsGeometry.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace vellum;
using apptest::MainFixture;
using platform::TwipsHeight;
using platform::TwipsLeft;
using platform::TwipsTop;
using platform::TwipsWidth;

namespace {

class StartupTest : public MainFixture {};

QRect OuterTwips(const QWidget* w) {
    QRect r = w->frameGeometry();
    return {platform::ToTwips(w, r.x()), platform::ToTwips(w, r.y()),
            platform::ToTwips(w, r.width()), platform::ToTwips(w, r.height())};
}

} // namespace

TEST_F(StartupTest, FirstStartOnAnEmptyStore) {
    platform::InstallFontSubstitutions();
    frmMain& w = Started();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle().toStdString(), "Vellumbox for Win16");
    EXPECT_EQ(w.OuterGeometryTwips(), QRect(100, 100, 6400, 6400));
    EXPECT_EQ(OuterTwips(&w), QRect(105, 105, 6405, 6405)); // whole pixels at 96 dpi
    EXPECT_EQ(w.Settings().Font_Name, "ＭＳ 明朝");
    for (const char* name : {"lstExec", "ltbKaitouIn", "btnVellum1", "lblDriveOut"}) {
        QFont f = Control<QWidget>(name)->font();
        EXPECT_EQ(f.family().toStdString(), "ＭＳ 明朝") << name;
        EXPECT_EQ(f.pointSize(), 10) << name;
    }
    EXPECT_FALSE(Control<QPushButton>("btnVellum2")->isVisible());
    EXPECT_TRUE(Control<QPushButton>("btnVellum0")->isVisible());
    EXPECT_FALSE(Control<QPushButton>("btnVellum0")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("btnCancel")->isEnabled());
    EXPECT_EQ(Control<QLabel>("lblDriveOut")->text().toStdString(), frmMain::kLabelOut);
    EXPECT_EQ(Control<platform::FolderList>("dlbDirIn")->Path(), "C:\\");
    EXPECT_EQ(Control<QLineEdit>("txbDirOutPath")->text().toStdString(), "C:\\");
    EXPECT_EQ(w.Log().Count(), 0u);
    EXPECT_FALSE(w.Settings().LzhProfile.Available); // no library in the system folder
    EXPECT_EQ(Queue()->ListCount(), 0);

    std::filesystem::create_directories(VB_BUILD_TREE "/shots");
    w.grab().save(QStringLiteral(VB_BUILD_TREE "/shots/main-default.png"));
}

TEST_F(StartupTest, UninstallOptionComesFirst) {
    struct Case {
        const char* line;
        bool answer;
        bool storeLeft;
    } cases[] = {{"/U", true, false}, {"/u", false, true}};
    for (const Case& c : cases) {
        WriteSettings("Main_Left=200\n");
        messages.answers = {c.answer};
        messages.asked.clear();
        frmMain& w = Make(c.line);
        EXPECT_FALSE(w.Start());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.windowTitle().toStdString(), "Vellumbox"); // nothing after the option ran
        EXPECT_EQ(messages.asked,
                  (std::vector<std::string>{"Vellumboxで使用したＩＮＩファイルを削除します"}));
        EXPECT_EQ(std::filesystem::exists(env.ConfigDir() / "VELLUM.INI"), c.storeLeft) << c.line;
        window.reset();
        EXPECT_EQ(std::filesystem::exists(env.ConfigDir() / "VELLUM.INI"), c.storeLeft)
            << "nothing is written on the way out";
    }
}

TEST_F(StartupTest, RestoresGeometryAndFolders) {
    env.MakeDir('E', "In");
    env.MakeDir('C', "Old/Out");
    WriteSettings("Main_Left=1500\nMain_Top=750\nMain_Width=9000\nMain_Height=7500\n"
                  "Dir_In=e:\\in\nDir_In_Yuko=True\nDir_Out=D:\\X\nDir_Out_Yuko=False\n"
                  "OldDir_Out=c:\\old\\out\nFont_Size=9\nFont_Italic=True\n");
    frmMain& w = Started();
    EXPECT_EQ(w.OuterGeometryTwips(), QRect(1500, 750, 9000, 7500));
    EXPECT_EQ(OuterTwips(&w), QRect(1500, 750, 9000, 7500));
    EXPECT_EQ(Control<platform::FolderList>("dlbDirIn")->Path(), "E:\\In");
    EXPECT_EQ(Control<platform::FolderList>("dlbDirOut")->Path(), "C:\\Old\\Out");
    EXPECT_EQ(Control<QLineEdit>("txbDirOutPath")->text().toStdString(), "C:\\OLD\\OUT\\");
    EXPECT_TRUE(Control<QWidget>("flbFileIn")->font().italic());
    EXPECT_EQ(Control<QWidget>("flbFileIn")->font().pointSize(), 9);
}

TEST_F(StartupTest, StoredFolderOnANotReadyDriveStartsInTheWorkingFolder) {
    env.MakeDir('C', "Work");
    std::filesystem::current_path(env.Drive('C') / "Work");
    env.Reinstall();
    WriteSettings("Dir_In=D:\\ARC\nDir_Out=C:\\GONE\n");
    Started();
    EXPECT_EQ(Control<platform::FolderList>("dlbDirIn")->Path(), "C:\\Work");
    EXPECT_EQ(Control<platform::FolderList>("dlbDirOut")->Path(), "C:\\Work");
}

TEST_F(StartupTest, CommandLineQueuesFilesAsTyped) {
    env.WriteFile('C', "a.lzh");
    env.WriteFile('C', "sub/b.lzh");
    struct Case {
        const char* line;
        std::vector<std::string> queue;
        bool enabled;
    } cases[] = {
        {"a.lzh  c:\\SUB\\b.lzh", {"a.lzh", "c:\\SUB\\b.lzh"}, true},
        {"a.lzh \"c:\\sub\\b.lzh\"", {}, false},
        {"/U a.lzh", {"a.lzh"}, true},
    };
    for (const Case& c : cases) {
        Started(c.line);
        EXPECT_EQ(QueueTexts(), c.queue) << c.line;
        EXPECT_EQ(Control<QPushButton>("btnVellum1")->isEnabled(), c.enabled);
        window.reset();
    }
}

TEST(LayoutTest, Arithmetic) {
    app::LayoutInput in;
    in.clientWidth = 6240;
    in.clientHeight = 4965;
    in.pnlDownWidth = 6240;
    in.pnlDownHeight = 630;
    in.pnlLeftHeight = 4335;
    in.lblDriveInHeight = 195;
    in.dlbDriveInHeight = 315;
    in.btnAllDelHeight = 375;
    in.lblDriveOutHeight = 195;
    in.dlbDriveOutHeight = 315;
    in.txbDirOutPathHeight = 375;
    in.btnDirOutCopyWidth = 375;
    in.btnCancelWidth = 1200;
    app::LayoutResult r = app::Layout_Compute(in);
    EXPECT_EQ(r.half, 3120);
    EXPECT_EQ(r.listWidth, 2880);
    EXPECT_EQ(r.copyButtonLeft, 2625);
    ASSERT_TRUE(r.left);
    // h = 4335, k = (4335 - 350 - 885) / 3 = 1033.33 -> 1033
    EXPECT_EQ(r.left->listHeight, 1033);
    EXPECT_EQ(r.left->dlbDriveInTop, 295);
    EXPECT_EQ(r.left->dlbDirInTop, 660);
    EXPECT_EQ(r.left->flbFileInTop, 1743);
    EXPECT_EQ(r.left->buttonTop, 2826);
    EXPECT_EQ(r.left->ltbKaitouInTop, 3251);
    ASSERT_TRUE(r.right);
    // m = (4335 - 300 - 885) / 2 = 1575
    EXPECT_EQ(r.right->listHeight, 1575);
    EXPECT_EQ(r.right->txbDirOutPathTop, 2285);
    EXPECT_EQ(r.right->lstExecTop, 2710);
    EXPECT_EQ(r.btnCancelLeft, 4920);

    struct Case {
        int width;
        int half;
        bool lists;
    } halves[] = {{6241, 3120, true}, {6243, 3122, true}, {480, 240, false}, {0, 0, false}};
    for (const Case& c : halves) {
        app::LayoutInput t = in;
        t.clientWidth = t.pnlDownWidth = c.width;
        app::LayoutResult s = app::Layout_Compute(t);
        EXPECT_EQ(s.half, c.half) << c.width;
        EXPECT_EQ(s.listWidth.has_value(), c.lists) << c.width;
    }
    app::LayoutInput low = in;
    low.clientHeight = 1855; // h = 1225: too short for the left column, not for the right one
    app::LayoutResult s = app::Layout_Compute(low);
    EXPECT_FALSE(s.left);
    ASSERT_TRUE(s.right);
    EXPECT_EQ(s.right->listHeight, 20);
    low.clientHeight = 100; // negative: the current panel height is used
    EXPECT_EQ(app::Layout_Compute(low).left->listHeight, 1033);
}

TEST_F(StartupTest, LayoutOfTheWindow) {
    frmMain& w = Started();
    QWidget* client = w.centralWidget();
    auto resizeClient = [&](int width, int height) {
        w.resize(platform::ToPixels(client, width),
                 platform::ToPixels(client, height) + (w.height() - client->height()));
        QCoreApplication::processEvents();
        ASSERT_EQ(TwipsWidth(client), width);
    };
    resizeClient(6240, 4965);
    EXPECT_EQ(TwipsWidth(Control<QWidget>("pnlLeft")), 3120);
    EXPECT_EQ(TwipsWidth(Control<QWidget>("pnlRight")), 3120);
    EXPECT_EQ(TwipsLeft(Control<QWidget>("pnlRight")), 3120);
    EXPECT_EQ(TwipsHeight(Control<QWidget>("pnlLeft")), 4335);
    for (const char* name : {"dlbDriveIn", "dlbDirIn", "flbFileIn", "ltbKaitouIn", "dlbDriveOut",
                             "dlbDirOut", "txbDirOutPath", "lstExec"})
        EXPECT_EQ(TwipsWidth(Control<QWidget>(name)), 2880) << name;
    EXPECT_EQ(TwipsLeft(Control<QWidget>("btnDirOutCopy")), 2625);
    EXPECT_EQ(TwipsLeft(Control<QWidget>("btnDirCopy")), 2625);
    EXPECT_EQ(TwipsLeft(Control<QWidget>("btnCancel")), 4920);
    EXPECT_EQ(TwipsTop(Control<QWidget>("btnOneAdd")), TwipsTop(Control<QWidget>("btnDirCopy")));
    EXPECT_EQ(TwipsHeight(Control<QWidget>("dlbDirIn")),
              TwipsHeight(Control<QWidget>("ltbKaitouIn")));
    // A window too small leaves the lists as they were; the panels still get half.
    resizeClient(450, 600);
    EXPECT_EQ(TwipsWidth(Control<QWidget>("pnlLeft")), 225);
    EXPECT_EQ(TwipsWidth(Control<QWidget>("lstExec")), 2880);
}

// The picture buttons say what they do, in the words of the help file's main window topic.
TEST_F(StartupTest, PictureButtonsHaveTooltipsFromTheHelp) {
    Started();
    std::ifstream in(std::string(std::getenv("VB_SOURCE_DIR")) + "/help/topics/5000.html");
    const std::string help((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(help.empty());
    for (const char* name : {"btnOneAdd", "btnAllAdd", "btnOneDel", "btnAllDel", "btnDirCopy",
                             "btnDirOutCopy", "btnDirInCopy"}) {
        const std::string tip = Control<QWidget>(name)->toolTip().toStdString();
        EXPECT_FALSE(tip.empty()) << name;
        EXPECT_NE(help.find("<td>" + tip), std::string::npos) << name << ": " << tip;
    }
}
