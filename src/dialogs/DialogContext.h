#pragma once

#include "dialogs/MainWindowLink.h"
#include "platform/HelpService.h"
#include "platform/MessageService.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

namespace vellum {

// Everything a dialog works with, owned by the main window.
struct DialogContext {
    AppSettings& settings;
    SettingsStore& store;
    MainWindowLink& main;
    platform::MessageService& messages;
    platform::HelpService& help;
};

} // namespace vellum
