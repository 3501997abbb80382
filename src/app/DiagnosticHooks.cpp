#include "app/DiagnosticHooks.h"

#include "app/frmMain.h"
#include "platform/qt/HelpViewer.h"
#include "platform/qt/QtHelpService.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace vellum {
namespace {

void SelfTest(frmMain& window, platform::QtHelpService& help) {
    std::printf("LzhAvailable=%d\n", window.Settings().LzhProfile.Available ? 1 : 0);
    std::printf("DesktopFileName=%s\n", qPrintable(QGuiApplication::desktopFileName()));
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    std::printf("HelpFile=%s\nHelpAnchor=%s\n", help.LastFile().c_str(), help.LastAnchor().c_str());
    std::fflush(stdout);
    window.close();
}

void Screenshots(frmMain& window, platform::QtHelpService& help, const QDir& dir) {
    window.grab().save(dir.filePath(QStringLiteral("frmMain.png")));
    // Each dialog runs modally: a timer grabs and hides it from inside its event loop.
    auto grabModal = [&dir](const QString& name, const std::function<void()>& open) {
        QTimer::singleShot(300, [dir, name] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                w->grab().save(dir.filePath(name + QStringLiteral(".png")));
                w->hide();
            }
        });
        open();
    };
    grabModal(QStringLiteral("frmOption"), [&] { window.mnuOption_Click(); });
    grabModal(QStringLiteral("frmDefault"), [&] { window.mnuDefault_Click(); });
    grabModal(QStringLiteral("frmMkdir"), [&] { window.mnuMkdir_Click(); });
    grabModal(QStringLiteral("frmAbout"), [&] { window.mnuAbout_Click(); });
    grabModal(QStringLiteral("cdlFont"), [&] { window.mnuFont_Click(); }); // hidden: no change
    help.ShowContext("VELLUM.HLP", 5000);
    if (help.Viewer()) {
        help.Viewer()->grab().save(dir.filePath(QStringLiteral("help.png")));
        help.Viewer()->close();
    }
    window.btnVellum_Click(1);
    window.grab().save(dir.filePath(QStringLiteral("frmMain-run.png")));
    window.close();
}

} // namespace

void InstallDiagnosticHooks(frmMain& window, platform::QtHelpService& help) {
    if (qEnvironmentVariableIntValue("VELLUM_SELFTEST") == 1)
        QTimer::singleShot(0, &window, [&window, &help] { SelfTest(window, help); });
    const QString shots = qEnvironmentVariable("VELLUM_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QTimer::singleShot(300, &window,
                           [&window, &help, shots] { Screenshots(window, help, QDir(shots)); });
}

} // namespace vellum
