#pragma once

#include <string>
#include <string_view>

// Text and path helpers for DOS paths ("C:\ARC\DATA1.LZH"). They work on bytes; UTF-8
// continuation bytes never equal '\' or '.', so they are safe on UTF-8 text.
namespace vellum {

// The text with the single-byte letters a to z turned into A to Z.
std::string Path_Upper(std::string_view text);

// Display form of a path: with five or more "\"-pieces, the first two, "...\" and the last two.
std::string Path_Short(std::string_view path);

// The extension of the path's last component, dot included, or empty.
std::string Ext_Get(std::string_view path);

// The last component without its last extension.
std::string Name_Get(std::string_view path);

// The folder part of a path; a bare drive gets its "\" back ("C:\"). Empty without a "\".
std::string Dir_Get(std::string_view path);

} // namespace vellum
