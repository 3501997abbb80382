#include "settings/SettingsStore.h"

#include "dosworld/DosPath.h"
#include "settings/SettingsKeys.h"

#include <charconv>
#include <limits>

namespace vellum {
namespace {

template <typename T> bool ParseDecimal(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && first != last;
}

} // namespace

SettingsStore::SettingsStore() : store_(keys::kApplication) {}

std::string SettingsStore::GetText(std::string_view key, std::string_view defaultText) const {
    return store_.Get(keys::kSection, key, defaultText);
}

bool SettingsStore::GetBool(std::string_view key, bool defaultValue) const {
    std::string text = GetText(key, defaultValue ? "True" : "False");
    if (platform::SameNameIgnoringCase(text, "True"))
        return true;
    if (platform::SameNameIgnoringCase(text, "False"))
        return false;
    return defaultValue;
}

std::int16_t SettingsStore::GetInt16(std::string_view key, std::int16_t defaultValue) const {
    std::int16_t value = 0;
    return ParseDecimal(GetText(key, std::to_string(defaultValue)), value) ? value : defaultValue;
}

int SettingsStore::GetTwips(std::string_view key, int defaultValue) const {
    int value = 0;
    return ParseDecimal(GetText(key, std::to_string(defaultValue)), value) ? value : defaultValue;
}

void SettingsStore::SetText(std::string_view key, std::string_view value) {
    store_.Set(keys::kSection, key, value);
}

void SettingsStore::SetBool(std::string_view key, bool value) {
    SetText(key, value ? "True" : "False");
}

void SettingsStore::SetInt(std::string_view key, long value) {
    SetText(key, std::to_string(value));
}

bool SettingsStore::DeleteAll() {
    return store_.DeleteAll();
}

} // namespace vellum
