#include "MainFixture.h"

#include "platform/qt/FontDialog.h"
#include "platform/qt/FontSettings.h"
#include "platform/qt/QtFontService.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace vellum;

namespace {

class FontCommandTest : public apptest::MainFixture {};

} // namespace

// Alt+T, then OK without touching anything, on the real font dialog: nothing changes.
TEST_F(FontCommandTest, OkOnTheUntouchedDialogChangesNothing) {
    platform::InstallFontSubstitutions();
    platform::QtFontService realFonts;
    MainServices s = Services(true);
    window = std::make_unique<frmMain>(
        MainServices{s.messages, s.help, realFonts, s.clipboard, s.saveDialog, s.ui, s.converter},
        "");
    ASSERT_TRUE(window->Start());
    realFonts.SetParent(window.get());
    QApplication::setActiveWindow(window.get());
    bool sawDialog = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<platform::FontDialog*>(QApplication::activeModalWidget())) {
            sawDialog = true;
            d->accept();
        }
    });
    QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window->Settings().Font_Name, "ＭＳ 明朝");
    EXPECT_EQ(window->Settings().Font_Size, 10);
    window->close();
    EXPECT_EQ(StoredKeys()["Font_Name"], "ＭＳ 明朝");
}
