#pragma once

#include <optional>
#include <string>
#include <string_view>

// Code page 932 (Shift-JIS with the Microsoft extensions), through glibc iconv's "CP932".
namespace vellum {

// UTF-8 to CP932 bytes. A character CP932 cannot hold, or a byte that is not valid UTF-8,
// becomes "?". Never fails.
std::string Utf8ToCp932(std::string_view utf8);

// CP932 bytes to UTF-8, or nothing when the bytes are not valid CP932.
std::optional<std::string> Cp932ToUtf8(std::string_view bytes);

// CP932 bytes to UTF-8; bytes that do not decode as CP932 are read as Latin-1 instead.
std::string Cp932OrLatin1ToUtf8(std::string_view bytes);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view bytes);

} // namespace vellum
