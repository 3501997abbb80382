#include "app/DiagnosticHooks.h"
#include "app/HeapReuse.h"
#include "app/InfoWords.h"
#include "app/OutsideShutdown.h"
#include "app/frmMain.h"
#include "platform/qt/FontSettings.h"
#include "platform/qt/QtClipboardService.h"
#include "platform/qt/QtFontService.h"
#include "platform/qt/QtHelpService.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/QtSaveFileService.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QtUiService.h"

#include <QApplication>
#include <QIcon>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (vellum::app::PrintInfoWord(argc, argv))
        return 0;
    vellum::app::KeepFreedHeap();
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vellumbox.Vellumbox"));
    QApplication::setApplicationName(QStringLiteral("Vellumbox"));
    vellum::platform::InstallFontSubstitutions();
    vellum::platform::InstallQtTranslations(&app);

    const std::vector<std::string> arguments(argv + 1, argv + argc);

    vellum::platform::QtMessageService messages;
    vellum::platform::QtHelpService help;
    vellum::platform::QtFontService fonts;
    vellum::platform::QtClipboardService clipboard;
    vellum::platform::QtSaveFileService saveDialog;
    vellum::platform::QtUiService ui;
    vellum::frmMain window({messages, help, fonts, clipboard, saveDialog, ui}, arguments);
    messages.SetParent(&window);
    help.SetParent(&window);
    fonts.SetParent(&window);
    saveDialog.SetParent(&window);

    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&window, &vellum::frmMain::shutDown, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/org.vellumbox.Vellumbox-32.png"));
    icon.addFile(QStringLiteral(":/icons/org.vellumbox.Vellumbox-48.png"));
    QApplication::setWindowIcon(icon);
    vellum::OutsideShutdown outside(window);
    if (!window.Start())
        return 0;
    vellum::InstallDiagnosticHooks(window, help);
    return app.exec();
}
