#pragma once

#include <string>

class QWidget;

namespace vellum::platform {

// Maps the program's default face "ＭＳ 明朝" to IPAMincho. Called once at start-up.
void InstallFontSubstitutions();

// Sets face, size in points, bold and italic on one widget, in that order. A face that does
// not exist leaves Qt's substitute; nothing here fails.
void ApplyFont(QWidget* w, const std::string& name, int points, bool bold, bool italic);

} // namespace vellum::platform
