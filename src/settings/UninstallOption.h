#pragma once

#include "platform/MessageService.h"
#include "settings/SettingsStore.h"

#include <string_view>

namespace vellum {

// The start option "/U": when the argument text, upper-cased, is exactly "/U", asks whether to
// delete the settings store and deletes it on Yes. Returns true when the program must end.
bool HandleUninstallOption(std::string_view argumentText, platform::MessageService& messages,
                           SettingsStore& store);

} // namespace vellum
