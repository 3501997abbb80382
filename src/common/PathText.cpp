#include "common/PathText.h"

#include <vector>

namespace vellum {

std::string Path_Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string Path_Short(std::string_view path) {
    constexpr std::size_t kMaxPieces = 256;
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (pieces.size() < kMaxPieces) {
        std::size_t slash = path.find('\\', start);
        if (slash == std::string_view::npos) {
            pieces.push_back(path.substr(start));
            break;
        }
        pieces.push_back(path.substr(start, slash + 1 - start));
        start = slash + 1;
    }
    const std::size_t k = pieces.size();
    if (k < 5)
        return std::string(path);
    std::string out;
    out.append(pieces[0]).append(pieces[1]).append("...\\");
    out.append(pieces[k - 2]).append(pieces[k - 1]);
    return out;
}

std::string Ext_Get(std::string_view path) {
    for (std::size_t i = path.size(); i-- > 0;) {
        if (path[i] == '\\')
            return {};
        if (path[i] == '.')
            return std::string(path.substr(i));
    }
    return {};
}

std::string Name_Get(std::string_view path) {
    std::size_t slash = path.rfind('\\');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string Dir_Get(std::string_view path) {
    std::size_t slash = path.rfind('\\');
    if (slash == std::string_view::npos)
        return {};
    std::string dir(path.substr(0, slash));
    if (dir.size() == 2 && dir[1] == ':')
        dir += '\\';
    return dir;
}

} // namespace vellum
