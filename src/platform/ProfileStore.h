#pragma once

#include "dosworld/IniFile.h"

#include <string>
#include <string_view>

namespace vellum::platform {

// The per-application settings store: application "VELLUM" is the file VELLUM.INI in the
// settings folder.
class ProfileStore {
public:
    explicit ProfileStore(std::string_view appName);

    std::string Get(std::string_view section, std::string_view key,
                    std::string_view defaultText) const;
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // Everything stored under the application name.
    bool DeleteAll();

    const std::string& Path() const { return file_.Path(); }

private:
    IniFile file_;
};

} // namespace vellum::platform
