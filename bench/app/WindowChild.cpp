// Ours in the start-up figure: the program's own start-up (as main() does it), ending as soon
// as the main window is on screen.
#include "ShownReport.h"
#include "app/frmMain.h"
#include "platform/qt/FontSettings.h"
#include "platform/qt/QtClipboardService.h"
#include "platform/qt/QtFontService.h"
#include "platform/qt/QtHelpService.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/QtSaveFileService.h"
#include "platform/qt/QtUiService.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    using namespace vellum::platform;
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vellumbox.Vellumbox"));
    QApplication::setApplicationName(QStringLiteral("Vellumbox"));
    InstallFontSubstitutions();
    QtMessageService messages;
    QtHelpService help;
    QtFontService fonts;
    QtClipboardService clipboard;
    QtSaveFileService saveDialog;
    QtUiService ui;
    vellum::frmMain window({messages, help, fonts, clipboard, saveDialog, ui}, "");
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/org.vellumbox.Vellumbox-32.png"));
    icon.addFile(QStringLiteral(":/icons/org.vellumbox.Vellumbox-48.png"));
    QApplication::setWindowIcon(icon);
    if (!window.Start())
        return 1;
    return vellum::bench::ReportShown(window);
}
