#include "LzhBuilder.h"

#include "unlha/core/Crc16.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lzhtest {

void Le(std::string& s, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void SetLe(std::string& s, std::size_t at, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint16_t Crc16(const std::string& data) {
    return unlha::core::Crc16Update(0, reinterpret_cast<const unsigned char*>(data.data()),
                                    data.size());
}

MemberSpec Stored(const std::string& name, const std::string& data, int level) {
    MemberSpec m;
    m.level = level;
    m.name = name;
    m.packed = data;
    m.originalSize = data.size();
    m.crc = Crc16(data);
    return m;
}

std::string Member(const MemberSpec& m) {
    // Extended headers as [type][data] pieces; sizes are added per level.
    std::vector<std::string> ext;
    if (m.level >= 2)
        ext.push_back(std::string("\x00\x00\x00", 3));
    if (m.level >= 1 && (m.level >= 2 || !m.utf16Name.empty()))
        ext.push_back(std::string("\x01", 1) + (m.level >= 2 ? m.name : ""));
    if (!m.utf16Name.empty()) {
        std::string u("\x44", 1);
        for (char16_t c : m.utf16Name)
            Le(u, c, 2);
        ext.push_back(u);
    }
    if (!m.directory.empty())
        ext.push_back("\x02" + m.directory);
    if (!m.utf16Dir.empty()) {
        std::string u("\x45", 1);
        for (char16_t c : m.utf16Dir)
            Le(u, c, 2);
        ext.push_back(u);
    }
    if (m.unixMode >= 0 && m.level >= 1) {
        std::string e("\x50", 1);
        Le(e, static_cast<unsigned>(m.unixMode), 2);
        ext.push_back(e);
    }
    if (m.sizes64) {
        std::string e("\x42", 1);
        Le(e, m.packed.size(), 8);
        Le(e, m.originalSize, 8);
        ext.push_back(e);
    }
    for (const auto& x : m.extraExtended)
        ext.push_back(x);
    const std::uint32_t packed32 = m.sizes64 ? 0 : static_cast<std::uint32_t>(m.packed.size());
    const std::uint32_t orig32 = m.sizes64 ? 0 : static_cast<std::uint32_t>(m.originalSize);

    if (m.level <= 1) {
        const int w = 2;
        std::string chain;
        std::size_t firstSize = ext.empty() ? 0 : ext[0].size() + w;
        for (std::size_t i = 0; i < ext.size(); ++i) {
            chain += ext[i];
            Le(chain, i + 1 < ext.size() ? ext[i + 1].size() + w : 0, w);
        }
        std::string name = m.level == 1 && !m.utf16Name.empty() ? "" : m.name;
        std::string h;
        h += '\0';
        h += '\0';
        h += m.method;
        Le(h, m.level == 1 ? packed32 + chain.size() : packed32, 4);
        Le(h, orig32, 4);
        Le(h, m.time, 4);
        h += m.level == 1 ? '\x20' : '\x20';
        h += static_cast<char>(m.level);
        h += static_cast<char>(name.size());
        h += name;
        Le(h, m.crc, 2);
        if (m.level == 0 && m.unixMode >= 0) { // LHa for UNIX's extra area
            h += "U";
            h += '\0';
            Le(h, m.time, 4);
            Le(h, static_cast<unsigned>(m.unixMode), 2);
            Le(h, 0, 4);
        }
        if (m.level == 1) {
            h += 'M';
            Le(h, firstSize, 2);
        }
        h[0] = static_cast<char>(h.size() - 2);
        unsigned char sum = 0;
        for (std::size_t i = 2; i < h.size(); ++i)
            sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(h[i]));
        h[1] = static_cast<char>(sum);
        return h + chain + m.packed;
    }
    const int w = m.level == 3 ? 4 : 2;
    const std::size_t base = m.level == 3 ? 32 : 26;
    std::string chain;
    std::size_t firstSize = ext.empty() ? 0 : ext[0].size() + w;
    for (std::size_t i = 0; i < ext.size(); ++i) {
        chain += ext[i];
        Le(chain, i + 1 < ext.size() ? ext[i + 1].size() + w : 0, w);
    }
    std::size_t total = base + chain.size();
    if (m.level == 2 && (total & 0xFF) == 0)
        ++total;
    std::string h;
    Le(h, m.level == 3 ? 4 : total, 2);
    h += m.method;
    Le(h, packed32, 4);
    Le(h, orig32, 4);
    Le(h, m.time, 4);
    h += '\x20';
    h += static_cast<char>(m.level);
    Le(h, m.crc, 2);
    h += 'U';
    if (m.level == 3) {
        Le(h, total, 4);
        Le(h, firstSize, 4);
    } else {
        Le(h, firstSize, 2);
    }
    h += chain;
    h.resize(total, '\0');
    SetLe(h, base + 1, Crc16(h), 2); // the CRC header comes first: its data at base + 1
    return h + m.packed;
}

std::string Archive(const std::vector<MemberSpec>& members) {
    std::string out;
    for (const auto& m : members)
        out += Member(m);
    out += '\0';
    return out;
}

std::string MixedData(std::size_t size, std::uint32_t seed) {
    static const char* words[] = {
        "alpha ", "beta ",       "gamma ",         "archive ", "\xe6\x97\xa5\xe6\x9c\xac ",
        "lzh\n",  "0123456789 ", "self-extractor "};
    std::string out;
    out.reserve(size);
    std::uint32_t x = seed * 2654435761u + 1;
    auto next = [&] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    while (out.size() < size) {
        std::uint32_t r = next();
        switch (r % 4) {
        case 0:
        case 1:
            for (int i = 0; i < int(r >> 28) + 1; ++i)
                out += words[next() % 8];
            break;
        case 2:
            for (int i = 0; i < int((r >> 8) & 255); ++i)
                out += static_cast<char>(next() & 0xFF);
            break;
        default:
            out.append((r >> 8) % 300 + 1, static_cast<char>(r >> 24));
        }
    }
    out.resize(size);
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace lzhtest
