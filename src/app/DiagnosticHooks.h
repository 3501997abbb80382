#pragma once

namespace vellum {

class frmMain;
namespace platform {
class QtHelpService;
}

// Two switches for the install test and the user guide's screenshots, read from the
// environment once the window has started:
// - VELLUM_SELFTEST=1 prints "LzhAvailable=0|1" and "DesktopFileName=...", presses F1 in the
//   main window, prints "HelpFile=..." and "HelpAnchor=..." and closes the window.
// - VELLUM_SCREENSHOT_DIR=folder grabs the main window, each dialog, the font dialog, the help
//   viewer and the window after a Win16 run into that folder as PNG files, then closes the window.
void InstallDiagnosticHooks(frmMain& window, platform::QtHelpService& help);

} // namespace vellum
