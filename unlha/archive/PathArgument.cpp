#include "unlha/archive/PathArgument.h"

#include "dosworld/DriveWorld.h"

namespace unlha {
namespace {

bool LooksDos(std::string_view p) {
    bool drive = p.size() >= 2 && p[1] == ':' &&
                 ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
    return drive || p.find('\\') != std::string_view::npos;
}

} // namespace

std::optional<std::string> NativePath(std::string_view argument) {
    if (argument.empty())
        return std::nullopt;
    if (!LooksDos(argument))
        return std::string(argument);
    return vellum::platform::DriveWorld::Current().ToNative(argument);
}

std::string LastComponent(std::string_view path) {
    std::size_t cut = path.find_last_of(LooksDos(path) ? "\\:" : "/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

} // namespace unlha
