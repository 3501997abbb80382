#pragma once

#include <string>

namespace vellum::platform {

// The program's settings folder: $XDG_CONFIG_HOME/vellumbox, else ~/.config/vellumbox.
std::string ConfigFolder();

// Where UNLHA.DLL lives: $VELLUM_SYSTEM_DIR, else lib/vellumbox beside the program's bin folder
// (build/lib/vellumbox in the build tree, <prefix>/lib/vellumbox when installed).
std::string SystemFolder();

} // namespace vellum::platform
