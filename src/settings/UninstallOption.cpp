#include "settings/UninstallOption.h"

#include "common/PathText.h"

namespace vellum {

bool HandleUninstallOption(std::string_view argumentText, platform::MessageService& messages,
                           SettingsStore& store) {
    if (Path_Upper(argumentText) != "/U")
        return false;
    if (messages.AskYesNo("Vellumboxで使用したＩＮＩファイルを削除します"))
        store.DeleteAll();
    return true;
}

} // namespace vellum
