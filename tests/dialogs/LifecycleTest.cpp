#include "DialogTestKit.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmDefault.h"
#include "dialogs/frmMkdir.h"
#include "dialogs/frmOption.h"
#include "platform/qt/TwipsGeometry.h"

#include <QCloseEvent>
#include <QTest>

#include <memory>

using namespace vellum;
using dlgtest::WhileShown;

namespace {

using LifecycleTest = dlgtest::DialogTest;

struct Kind {
    const char* name;
    std::function<std::unique_ptr<LifecycleDialog>(DialogContext&)> make;
    int help;
    std::vector<const char*> keys; // left, top, then width and height when kept
};

const Kind kKinds[] = {
    {"frmOption",
     [](DialogContext& c) { return std::make_unique<frmOption>(c); },
     10000,
     {"Option_Left", "Option_Top"}},
    {"frmDefault",
     [](DialogContext& c) { return std::make_unique<frmDefault>(c); },
     9000,
     {"Default_Left", "Default_Top", "Default_Width", "Default_Height"}},
    {"frmMkdir",
     [](DialogContext& c) { return std::make_unique<frmMkdir>(c); },
     11000,
     {"Mkdir_Left", "Mkdir_Top", "Mkdir_Width"}},
    {"frmAbout",
     [](DialogContext& c) { return std::make_unique<frmAbout>(c); },
     12000,
     {"About_Left", "About_Top"}},
};

TEST_F(LifecycleTest, ReadsItsKeysOnLoadAndWritesThemWhenDiscarded) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const int stored[] = {1500, 3000, 6000, 5400};
        for (std::size_t i = 0; i < k.keys.size(); ++i)
            store.SetInt(k.keys[i], stored[i]);
        auto dlg = k.make(ctx);
        EXPECT_EQ(platform::TwipsLeft(dlg.get()), 1500);
        EXPECT_EQ(platform::TwipsTop(dlg.get()), 3000);
        if (k.keys.size() > 2) {
            EXPECT_EQ(platform::TwipsWidth(dlg.get()), 6000);
        }
        if (k.keys.size() > 3) {
            EXPECT_EQ(platform::TwipsHeight(dlg.get()), 5400);
        }
        WhileShown(*dlg, [&] { dlg->move(20, 40); });
        // Hidden, not written yet.
        EXPECT_EQ(store.GetTwips(k.keys[0], 0), 1500);
        dlg.reset();
        EXPECT_EQ(store.GetTwips(k.keys[0], 0), 300);
        EXPECT_EQ(store.GetTwips(k.keys[1], 0), 600);
        if (k.keys.size() > 2) {
            EXPECT_EQ(store.GetTwips(k.keys[2], 0), 6000);
        }
    }
}

TEST_F(LifecycleTest, AnUnmovedDialogWritesBackTheValuesItRead) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        k.make(ctx).reset();
        EXPECT_EQ(store.GetTwips(k.keys[0], 0), 100);
        EXPECT_EQ(store.GetTwips(k.keys[1], 0), 100);
    }
    EXPECT_EQ(store.GetTwips("Mkdir_Width", 0), 4000);
    EXPECT_EQ(store.GetTwips("Default_Width", 0), 5000);
    EXPECT_EQ(store.GetTwips("Default_Height", 0), 5000);
}

TEST_F(LifecycleTest, NeverCreatedWritesNothing) {
    EXPECT_EQ(store.GetText("Option_Left", "none"), "none");
    EXPECT_EQ(store.GetText("About_Top", "none"), "none");
}

TEST_F(LifecycleTest, CloseBoxHidesAndAsksToBeDiscarded) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto dlg = k.make(ctx);
        EXPECT_FALSE(WhileShown(*dlg, [&] { dlg->close(); }));
        EXPECT_TRUE(dlg->DiscardRequested());
        EXPECT_FALSE(WhileShown(*dlg, [&] { dlg->hide(); }));
        EXPECT_FALSE(dlg->DiscardRequested());
    }
}

TEST_F(LifecycleTest, F1OpensTheHelpAtTheDialogsContext) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        help.shown.clear();
        auto dlg = k.make(ctx);
        EXPECT_EQ(dlg->HelpContextId(), k.help);
        EXPECT_EQ(dlg->property("helpContextId").toInt(), k.help);
        WhileShown(*dlg, [&] { QTest::keyClick(dlg.get(), Qt::Key_F1); });
        EXPECT_EQ(help.shown, std::vector<std::string>{"VELLUM.HLP " + std::to_string(k.help)});
    }
}

} // namespace
