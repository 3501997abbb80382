#include "platform/ProfileStore.h"

#include "dosworld/ConfigFolder.h"

namespace vellum::platform {

ProfileStore::ProfileStore(std::string_view appName)
    : file_(ConfigFolder() + "/" + std::string(appName) + ".INI") {}

std::string ProfileStore::Get(std::string_view section, std::string_view key,
                              std::string_view defaultText) const {
    auto value = file_.Get(section, key);
    return value ? *value : std::string(defaultText);
}

bool ProfileStore::Set(std::string_view section, std::string_view key, std::string_view value) {
    return file_.Set(section, key, value);
}

bool ProfileStore::DeleteAll() {
    return file_.Remove();
}

} // namespace vellum::platform
