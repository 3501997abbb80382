#include "platform/qt/HelpViewer.h"
#include "platform/qt/QtHelpService.h"

#include <QApplication>
#include <QDialog>
#include <QTextBrowser>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using vellum::platform::HelpViewer;
using vellum::platform::QtHelpService;

namespace {

const char* kHelp = R"(<html><head><meta charset="utf-8"><title>Test Help</title></head><body>
<!--topic contents--><h1>目次</h1><p>CONTENTS-TEXT <a href="#5000">main</a></p>
<!--topic 5000--><h2><a name="5000"></a>メイン</h2><p>MAIN-TEXT</p>
<!--topic 10000--><h2><a name="10000"></a>Option</h2><p>OPTION-TEXT</p>
</body></html>)";

// A help folder of its own, named by VELLUM_HELP_DIR for the time of a test.
class HelpServiceTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir_);
        setenv("VELLUM_HELP_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VELLUM_HELP_DIR");
        fs::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    static QString Shown(const QtHelpService& help) {
        return help.Viewer()->Browser()->toPlainText();
    }
    fs::path dir_;
};

} // namespace

TEST_F(HelpServiceTest, ContextNumbersShowTheirTopicOrTheContents) {
    Write("VELLUM.HLP", kHelp);
    struct Case {
        int id;
        const char* anchor;
        const char* text;
    };
    const Case cases[] = {{5000, "5000", "MAIN-TEXT"},
                          {10000, "10000", "OPTION-TEXT"},
                          {6000, "contents", "CONTENTS-TEXT"},
                          {0, "contents", "CONTENTS-TEXT"},
                          {-1, "contents", "CONTENTS-TEXT"}};
    QtHelpService help;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        help.ShowContext("VELLUM.HLP", c.id);
        EXPECT_EQ(help.LastFile(), (dir_ / "VELLUM.HLP").string());
        EXPECT_EQ(help.LastAnchor(), c.anchor);
        ASSERT_NE(help.Viewer(), nullptr);
        EXPECT_TRUE(help.Viewer()->isVisible());
        EXPECT_TRUE(Shown(help).contains(QString::fromUtf8(c.text)));
    }
    EXPECT_FALSE(Shown(help).contains(QStringLiteral("MAIN-TEXT")));
    EXPECT_EQ(help.Viewer()->windowTitle(), QStringLiteral("Test Help"));
}

TEST_F(HelpServiceTest, ContentsTopicAndOneReusedWindow) {
    Write("VELLUM.HLP", kHelp);
    QtHelpService help;
    help.ShowContext("VELLUM.HLP", 5000);
    HelpViewer* first = help.Viewer();
    help.ShowContents("VELLUM.HLP");
    EXPECT_EQ(help.Viewer(), first);
    EXPECT_EQ(help.LastAnchor(), "contents");
    EXPECT_TRUE(Shown(help).contains(QStringLiteral("CONTENTS-TEXT")));
    EXPECT_FALSE(Shown(help).contains(QStringLiteral("OPTION-TEXT")));
}

TEST_F(HelpServiceTest, MissingOrUnsafeNamesAreIgnoredSilently) {
    Write("VELLUM.HLP", kHelp);
    for (const char* name : {"NOHELP.HLP", "", "..", "../VELLUM.HLP/"}) {
        SCOPED_TRACE(name);
        QtHelpService help;
        help.ShowContext(name, 5000);
        help.ShowContents(name);
        EXPECT_EQ(help.Viewer(), nullptr);
        EXPECT_TRUE(help.LastFile().empty());
        EXPECT_TRUE(help.LastAnchor().empty());
    }
}

TEST_F(HelpServiceTest, FileNamesAreFoundWithoutRegardToCaseOrFolder) {
    Write("vellum.hlp", kHelp);
    const std::string found = (dir_ / "vellum.hlp").string();
    EXPECT_EQ(QtHelpService::FindHelpFile("VELLUM.HLP"), found);
    EXPECT_EQ(QtHelpService::FindHelpFile("C:\\WINDOWS\\VELLUM.HLP"), found);
    EXPECT_EQ(QtHelpService::FindHelpFile("../elsewhere/Vellum.Hlp"), found);
    EXPECT_EQ(QtHelpService::FindHelpFile(found), found);
    Write("VELLUM.HLP", kHelp);
    EXPECT_EQ(QtHelpService::FindHelpFile("VELLUM.HLP"), (dir_ / "VELLUM.HLP").string());
}

TEST_F(HelpServiceTest, APageWithoutTopicsIsItsOwnContents) {
    Write("PLAIN.HLP", "<html><body><p>ONLY-PAGE</p></body></html>");
    QtHelpService help;
    help.ShowContext("PLAIN.HLP", 5000);
    EXPECT_EQ(help.LastAnchor(), "contents");
    EXPECT_TRUE(Shown(help).contains(QStringLiteral("ONLY-PAGE")));
}

TEST_F(HelpServiceTest, LinksAndBackMoveBetweenTopics) {
    Write("VELLUM.HLP", kHelp);
    QtHelpService help;
    help.ShowContents("VELLUM.HLP");
    HelpViewer* viewer = help.Viewer();
    emit viewer->Browser()->anchorClicked(QUrl(QStringLiteral("#5000")));
    EXPECT_EQ(viewer->Topic(), QStringLiteral("5000"));
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("MAIN-TEXT")));
    viewer->Back();
    EXPECT_EQ(viewer->Topic(), QStringLiteral("contents"));
}

TEST_F(HelpServiceTest, TheViewerBelongsToItsOwner) {
    Write("VELLUM.HLP", kHelp);
    auto* owner = new QWidget;
    QtHelpService help(owner);
    help.ShowContext("VELLUM.HLP", 5000);
    ASSERT_NE(help.Viewer(), nullptr);
    EXPECT_EQ(help.Viewer()->parent(), owner);
    EXPECT_TRUE(help.Viewer()->isWindow());
    delete owner;
    EXPECT_EQ(help.Viewer(), nullptr);
}

TEST(HelpFolder, DefaultsToShareBesideTheProgramsBinFolder) {
    unsetenv("VELLUM_HELP_DIR");
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(QtHelpService::HelpFolder(),
              (exe.parent_path().parent_path() / "share" / "vellumbox").string());
}

TEST_F(HelpServiceTest, AModalDialogDoesNotBlockTheViewer) {
    Write("VELLUM.HLP", kHelp);
    auto* owner = new QWidget;
    QtHelpService help(owner);
    {
        QDialog dialog(owner);
        dialog.setModal(true);
        dialog.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        help.ShowContext("VELLUM.HLP", 10000);
        ASSERT_NE(help.Viewer(), nullptr);
        EXPECT_EQ(help.Viewer()->parent(), &dialog);
        EXPECT_TRUE(help.Viewer()->isWindow());
        dialog.hide();
        help.ShowContext("VELLUM.HLP", 5000);
        EXPECT_EQ(help.Viewer()->parent(), owner);
        EXPECT_TRUE(help.Viewer()->isVisible());
        EXPECT_EQ(help.LastAnchor(), "5000");
    }
    delete owner;
}
