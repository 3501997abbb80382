#pragma once

// Where the program's settings live, and their first-start values.
namespace vellum::keys {

inline constexpr const char* kApplication = "VELLUM";
inline constexpr const char* kSection = "Vellumbox Win16";

inline constexpr const char* kDefaultFontName = "ＭＳ 明朝";
inline constexpr const char* kDefaultOptDos = "s -+ -jyo -x1  -y1 -gm1";
inline constexpr const char* kDefaultOptWin16 = "s -+ -jw2 -jyo -x1  -y1 -gm1";
inline constexpr const char* kDefaultOptWin32 = "s -+ -gw2 -jyo -x1  -y1 -gm1";
inline constexpr const char* kDefaultCabOpt = "-f";

} // namespace vellum::keys
