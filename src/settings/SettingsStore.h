#pragma once

#include "platform/ProfileStore.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vellum {

// The program's section of its settings store, with the value encodings: Booleans as True and
// False, numbers as decimal text. A text that is not a valid value reads as the default.
class SettingsStore {
public:
    SettingsStore();

    std::string GetText(std::string_view key, std::string_view defaultText) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::int16_t GetInt16(std::string_view key, std::int16_t defaultValue) const;
    // Window positions and sizes in twips.
    int GetTwips(std::string_view key, int defaultValue) const;

    void SetText(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);
    void SetInt(std::string_view key, long value);

    bool DeleteAll();
    const std::string& Path() const { return store_.Path(); }

private:
    platform::ProfileStore store_;
};

} // namespace vellum
