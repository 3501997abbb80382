#include "HostileNames.h"

namespace lzhtest {

MemberSpec PathMember(int level, const std::string& path, const std::string& data) {
    MemberSpec m = Stored(path, data, level);
    if (level >= 2) {
        std::size_t cut = path.rfind('\xFF');
        if (cut != std::string::npos) {
            m.directory = path.substr(0, cut + 1);
            m.name = path.substr(cut + 1);
        }
    }
    return m;
}

std::string WithUnixArea(const std::string& member, unsigned mode, std::uint32_t mtime) {
    std::string h = member;
    const std::size_t base = static_cast<unsigned char>(h[0]) + 2u;
    std::string area = "U";
    area += '\0';
    for (int i = 0; i < 4; ++i)
        area += static_cast<char>((mtime >> (8 * i)) & 0xFF);
    area += static_cast<char>(mode & 0xFF);
    area += static_cast<char>((mode >> 8) & 0xFF);
    area.append(4, '\0'); // uid, gid
    h.insert(base, area);
    h[0] = static_cast<char>(base + area.size() - 2);
    unsigned char sum = 0;
    for (std::size_t i = 2; i < base + area.size(); ++i)
        sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(h[i]));
    h[1] = static_cast<char>(sum);
    return h;
}

std::string SymlinkMember(int level, const std::string& nameField, const std::string& folder) {
    MemberSpec m = Stored(nameField, "", level);
    m.method = "-lhd-";
    if (level == 0)
        return WithUnixArea(Member(m), 0120777);
    m.directory = folder;
    m.unixMode = 0120777;
    return Member(m);
}

std::vector<std::string> EveryName(const std::string& alphabet, std::size_t maxLength) {
    std::vector<std::string> names = {""};
    for (std::size_t from = 0, length = 1; length <= maxLength; ++length) {
        const std::size_t to = names.size();
        for (std::size_t i = from; i < to; ++i)
            for (char c : alphabet)
                names.push_back(names[i] + c);
        from = to;
    }
    return names;
}

} // namespace lzhtest
