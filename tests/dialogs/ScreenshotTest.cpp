#include "DialogTestKit.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmDefault.h"
#include "dialogs/frmMkdir.h"
#include "dialogs/frmOption.h"
#include "platform/qt/FontSettings.h"

#include <QLineEdit>
#include <QPixmap>

#include <cstdlib>
#include <filesystem>

using namespace vellum;

namespace {

using ScreenshotTest = dlgtest::DialogTest;

// Pictures of the four dialogs in <build>/shots, for looking at; skipped outside the build.
TEST_F(ScreenshotTest, SavesEachDialog) {
    const char* build = std::getenv("VB_BUILD_DIR");
    if (!build)
        GTEST_SKIP() << "VB_BUILD_DIR not set";
    std::filesystem::path shots = std::filesystem::path(build) / "shots";
    std::filesystem::create_directories(shots);
    platform::InstallFontSubstitutions();
    env.MakeDir('C', "ARC/DATA");
    env.MakeDir('C', "OUT");
    settings.LzhProfile.Use = true;
    settings.LzhProfile.Ver = 102;
    settings.Dir_In = "C:\\ARC\\";
    settings.Dir_Out = "C:\\OUT\\";
    settings.Dir_Out_Yuko = false;
    main.destination = "C:\\ARC\\DATA";

    auto shoot = [&](LifecycleDialog& dlg, const char* file) {
        dlgtest::WhileShown(dlg, [&] { EXPECT_TRUE(dlg.grab().save((shots / file).c_str())); });
    };
    frmOption option(ctx);
    shoot(option, "frmOption.png");
    frmDefault folders(ctx);
    shoot(folders, "frmDefault.png");
    frmMkdir mkdir(ctx);
    shoot(mkdir, "frmMkdir.png");
    frmAbout about(ctx);
    shoot(about, "frmAbout.png");
}

} // namespace
