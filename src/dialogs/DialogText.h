#pragma once

#include <QString>

#include <string>

namespace vellum {

inline QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
inline QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}
inline std::string S(const QString& text) {
    return text.toStdString();
}

} // namespace vellum
