#include "DialogTestKit.h"
#include "dialogs/frmAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace vellum;
using dlgtest::Child;
using dlgtest::WhileShown;

namespace {

using AboutTest = dlgtest::DialogTest;

TEST(VerMakeTest, FormatsHundredthsWithTwoDecimals) {
    const std::pair<std::int16_t, const char*> cases[] = {
        {102, "1.02"}, {200, "2.00"},   {0, "0.00"},     {-5, "-0.05"},     {7, "0.07"},
        {5, "0.05"},   {1234, "12.34"}, {-250, "-2.50"}, {32767, "327.67"}, {-32768, "-327.68"},
    };
    for (const auto& [ver, text] : cases)
        EXPECT_EQ(VerMake(ver), text) << ver;
}

std::string Text(frmAbout& d, const char* name) {
    return Child<QLabel>(d, name)->text().toStdString();
}

TEST_F(AboutTest, LibraryLines) {
    struct Case {
        bool lzh;
        std::int16_t lzhVer;
        bool cab;
        std::int16_t cabVer;
        const char* line0;
        const char* line1;
    };
    const Case cases[] = {
        {true, 102, false, 0, "UNLHA.DLL Ver.1.02", ""},
        {true, 200, false, 0, "UNLHA.DLL Ver.2.00", ""},
        {false, 102, false, 0, "", ""},
        {true, 7, true, 0, "UNLHA.DLL Ver.0.07", "CAB.DLL   Ver.0.00"},
        {false, 0, true, -5, "CAB.DLL   Ver.-0.05", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line0);
        settings.LzhProfile.Available = c.lzh;
        settings.LzhProfile.Ver = c.lzhVer;
        settings.CabProfile.Available = c.cab;
        settings.CabProfile.Ver = c.cabVer;
        frmAbout dlg(ctx);
        EXPECT_EQ(Text(dlg, "lblVer0"), c.line0);
        EXPECT_EQ(Text(dlg, "lblVer1"), c.line1);
        EXPECT_EQ(Text(dlg, "lblAboutProgName"), "Vellumbox for Win16");
        EXPECT_EQ(Text(dlg, "lblAboutVersion"), "Ver.1.03");
        EXPECT_EQ(Text(dlg, "lblAboutTitle"), "自己解凍ﾌｧｲﾙ連続作成ﾌﾟﾛｸﾞﾗﾑ");
        EXPECT_FALSE(Child<QLabel>(dlg, "imgAbout")->pixmap().isNull());
    }
}

TEST_F(AboutTest, TextsAreFilledAtLoadAndEnterHides) {
    settings.LzhProfile.Ver = 102;
    frmAbout dlg(ctx);
    EXPECT_EQ(dlg.windowTitle(), "About");
    EXPECT_EQ(Child<QPushButton>(dlg, "btnOK")->text(), "ＯＫ");
    EXPECT_FALSE(WhileShown(dlg, [&] { QTest::keyClick(&dlg, Qt::Key_Return); }));
    settings.LzhProfile.Ver = 300;
    EXPECT_TRUE(WhileShown(dlg, [&] {
        EXPECT_EQ(Text(dlg, "lblVer0"), "UNLHA.DLL Ver.1.02");
        QTest::keyClick(&dlg, Qt::Key_Escape);
    }));
}

} // namespace
