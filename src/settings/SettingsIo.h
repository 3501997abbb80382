#pragma once

#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

#include <string>

namespace vellum {

// Reads the 22 stored keys into `settings`; a missing or invalid key takes its default, and the
// folders default to `currentDir`.
void LoadSettings(AppSettings& settings, const SettingsStore& store, const std::string& currentDir);

// Writes the same 22 keys, in the same order.
void SaveSettings(const AppSettings& settings, SettingsStore& store);

} // namespace vellum
