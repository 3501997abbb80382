#include "DialogTestKit.h"
#include "dialogs/frmOption.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace vellum;
using dlgtest::WhileShown;

namespace {

using OptionTest = dlgtest::DialogTest;

QCheckBox* Box(frmOption& d, const char* name) {
    return dlgtest::Child<QCheckBox>(d, name);
}
QPushButton* Button(frmOption& d, const char* name) {
    return dlgtest::Child<QPushButton>(d, name);
}

struct OptionCase {
    const char* name;
    std::function<void(AppSettings&)> setUp;
    std::function<void(frmOption&)> act;        // while shown
    std::function<void(AppSettings&)> expected; // applied to the settings before
    bool cleared;                               // Pattern_Make, Clear_Cbx ran
};

TEST_F(OptionTest, CasesThatMatter) {
    auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
    const OptionCase cases[] = {
        {"OK stays disabled; Cancel changes nothing", nullptr,
         [&](frmOption& d) {
             EXPECT_FALSE(Button(d, "btnOk")->isEnabled());
             click(Button(d, "btnOk"));
             EXPECT_TRUE(d.isVisible());
             click(Button(d, "btnCancel"));
         },
         nullptr, false},
        {"tick and untick, then OK still clears", nullptr,
         [&](frmOption& d) {
             click(Box(d, "ckbNozoku"));
             click(Box(d, "ckbNozoku"));
             EXPECT_TRUE(Button(d, "btnOk")->isEnabled());
             click(Button(d, "btnOk"));
         },
         nullptr, true},
        {"defaults, then Cancel", nullptr,
         [&](frmOption& d) {
             click(Button(d, "btnInit"));
             EXPECT_TRUE(Box(d, "ckbNozoku")->isChecked());
             click(Button(d, "btnCancel"));
         },
         nullptr, false},
        {"defaults, then OK",
         [](AppSettings& s) {
             s.LzhProfile.Use = false;
             s.LzhProfile.Exe = s.LzhProfile.X = s.LzhProfile.Lha = true;
             s.CabProfile.Use = s.CabProfile.Exe = true;
             s.UCase = false;
         },
         [&](frmOption& d) {
             click(Button(d, "btnInit"));
             click(Button(d, "btnOk"));
         },
         [](AppSettings& s) {
             s.LzhProfile.Use = true;
             s.LzhProfile.Exe = s.LzhProfile.X = s.LzhProfile.Lha = false;
             s.CabProfile.Use = s.CabProfile.Exe = false;
             s.UCase = true;
             s.Nozoku = true;
         },
         true},
        {"without the library the greyed LZH boxes keep and store their values",
         [](AppSettings& s) {
             s.LzhProfile.Available = false;
             s.LzhProfile.Use = true;
             s.LzhProfile.X = true;
         },
         [&](frmOption& d) {
             for (const char* n : {"ckbLZH", "ckbLZH_EXE", "ckbLZH_X", "ckbLZH_LHA"})
                 EXPECT_FALSE(Box(d, n)->isEnabled()) << n;
             EXPECT_TRUE(Box(d, "ckbLZH")->isChecked());
             EXPECT_TRUE(Box(d, "ckbLZH_X")->isChecked());
             click(Box(d, "ckbNozoku"));
             click(Button(d, "btnOk"));
         },
         [](AppSettings& s) { s.Nozoku = true; }, true},
        {"clearing LZH hides its boxes but OK stores their ticks",
         [](AppSettings& s) {
             s.LzhProfile.Use = true;
             s.LzhProfile.Exe = true;
         },
         [&](frmOption& d) {
             EXPECT_TRUE(Box(d, "ckbLZH_EXE")->isVisibleTo(&d));
             click(Box(d, "ckbLZH"));
             for (const char* n : {"ckbLZH_EXE", "ckbLZH_X", "ckbLZH_LHA"})
                 EXPECT_FALSE(Box(d, n)->isVisibleTo(&d)) << n;
             click(Button(d, "btnOk"));
         },
         [](AppSettings& s) { s.LzhProfile.Use = false; }, true},
        {"the greyed UCase and CAB boxes follow their settings",
         [](AppSettings& s) {
             s.UCase = false;
             s.CabProfile.Use = true;
             s.CabProfile.Exe = true;
         },
         [&](frmOption& d) {
             EXPECT_FALSE(Box(d, "ckbUCase")->isEnabled());
             EXPECT_FALSE(Box(d, "ckbUCase")->isChecked());
             EXPECT_FALSE(Box(d, "ckbCAB")->isEnabled());
             EXPECT_TRUE(Box(d, "ckbCAB")->isChecked());
             EXPECT_TRUE(Box(d, "ckbCAB_EXE")->isChecked());
             EXPECT_FALSE(Box(d, "ckbCAB_EXE")->isVisibleTo(&d));
             click(Box(d, "ckbNozoku"));
             click(Box(d, "ckbNozoku"));
             click(Button(d, "btnOk"));
         },
         nullptr, true},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings = AppSettings{};
        settings.LzhProfile.Available = true;
        if (c.setUp)
            c.setUp(settings);
        AppSettings expected = settings;
        if (c.expected)
            c.expected(expected);
        main.calls.clear();
        frmOption dlg(ctx);
        EXPECT_FALSE(WhileShown(dlg, [&] { c.act(dlg); }));
        EXPECT_EQ(settings.LzhProfile.Use, expected.LzhProfile.Use);
        EXPECT_EQ(settings.LzhProfile.Exe, expected.LzhProfile.Exe);
        EXPECT_EQ(settings.LzhProfile.X, expected.LzhProfile.X);
        EXPECT_EQ(settings.LzhProfile.Lha, expected.LzhProfile.Lha);
        EXPECT_EQ(settings.CabProfile.Use, expected.CabProfile.Use);
        EXPECT_EQ(settings.CabProfile.Exe, expected.CabProfile.Exe);
        EXPECT_EQ(settings.UCase, expected.UCase);
        EXPECT_EQ(settings.Nozoku, expected.Nozoku);
        std::vector<std::string> calls;
        if (c.cleared)
            calls = {"Pattern_Make", "Clear_Cbx"};
        EXPECT_EQ(main.calls, calls);
    }
}

TEST_F(OptionTest, EveryShowingReloadsTheStoredValuesAndDisablesOk) {
    frmOption dlg(ctx);
    WhileShown(dlg, [&] {
        QTest::mouseClick(Button(dlg, "btnInit"), Qt::LeftButton);
        QTest::mouseClick(Button(dlg, "btnCancel"), Qt::LeftButton);
    });
    WhileShown(dlg, [&] {
        EXPECT_FALSE(Box(dlg, "ckbNozoku")->isChecked());
        EXPECT_FALSE(Button(dlg, "btnOk")->isEnabled());
    });
}

TEST_F(OptionTest, FixedSizeKeyboardOrderAndNoKeyboardButtons) {
    settings.LzhProfile.Use = true;
    frmOption dlg(ctx);
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_EQ(dlg.windowTitle(), "Option");
    bool leftOpen = WhileShown(dlg, [&] {
        QTest::mouseClick(Box(dlg, "ckbNozoku"), Qt::LeftButton);
        Box(dlg, "ckbLZH")->setFocus();
        std::vector<std::string> order;
        for (int i = 0; i < 10 && dlg.focusWidget(); ++i) {
            order.push_back(dlg.focusWidget()->objectName().toStdString());
            QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
        }
        // ckbCAB, ckbCAB_EXE and ckbUCase cannot take the focus.
        EXPECT_EQ(order, (std::vector<std::string>{"ckbLZH", "ckbLZH_EXE", "ckbLZH_X", "ckbLZH_LHA",
                                                   "btnOk", "btnCancel", "btnInit", "ckbNozoku",
                                                   "ckbLZH", "ckbLZH_EXE"}));
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QTest::keyClick(Box(dlg, "ckbLZH"), Qt::Key_Return);
    });
    EXPECT_TRUE(leftOpen);
    EXPECT_TRUE(main.calls.empty());
}

} // namespace
