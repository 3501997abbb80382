#include "QuirkHeaders.h"

#include "LzhBuilder.h"

namespace lzhtest {
namespace {

RawMember StoredRaw(const std::string& data) {
    RawMember m;
    m.packed = data;
    m.originalSize = static_cast<std::uint32_t>(data.size());
    m.crc = Crc16(data);
    return m;
}

} // namespace

std::string Ext(unsigned type, const std::string& data) {
    return std::string(1, static_cast<char>(type)) + data;
}

std::string Utf16(const std::u16string& text) {
    std::string out;
    for (char16_t c : text)
        Le(out, c, 2);
    return out;
}

std::string Write(const RawMember& m) {
    const int w = m.level == 3 ? 4 : 2;
    const std::size_t base = m.level == 3 ? 32 : 26;
    std::string chain;
    std::size_t crcAt = 0; // where the CRC goes, 0 for none
    for (std::size_t i = 0; i < m.extended.size(); ++i) {
        if (m.extended[i][0] == '\0')
            crcAt = base + chain.size() + 1;
        chain += m.extended[i];
        Le(chain, i + 1 < m.extended.size() ? m.extended[i + 1].size() + w : 0, w);
    }
    const std::size_t firstSize = m.extended.empty() ? 0 : m.extended[0].size() + w;
    const std::size_t total = base + chain.size();
    const std::uint64_t declared =
        static_cast<std::uint64_t>(static_cast<long long>(total) + m.sizeSlack);
    std::string h;
    Le(h, m.level == 3 ? 4 : declared, 2);
    h += m.method;
    Le(h, m.packed.size(), 4);
    Le(h, m.originalSize, 4);
    Le(h, m.time, 4);
    h += '\x20';
    h += static_cast<char>(m.level);
    Le(h, m.crc, 2);
    h += m.osId;
    if (m.level == 3) {
        Le(h, declared, 4);
        Le(h, firstSize, 4);
    } else {
        Le(h, firstSize, 2);
    }
    h += chain;
    if (crcAt) {
        SetLe(h, crcAt, 0, 2);
        SetLe(h, crcAt, Crc16(h), 2);
    }
    return h + m.packed;
}

RawMember LhMeltMember(const std::string& name, const std::string& data) {
    RawMember m = StoredRaw(data);
    m.osId = 'M';
    std::string times;
    for (int i = 0; i < 3; ++i)
        Le(times, 0x01D0000000000000ull + i * 10000000ull, 8);
    m.extended = {Ext(0x46, std::string("\xA4\x03\x00\x00", 4)), Ext(0x01, name), Ext(0x41, times),
                  Ext(0x00, std::string("\0\0\x0F", 3))};
    return m;
}

RawMember WindowsMember(int level, const std::vector<std::string>& names, const std::string& data,
                        char trailing) {
    RawMember m = StoredRaw(data);
    m.level = level;
    m.osId = 'w';
    m.extended = {Ext(0x00, std::string("\0\0", 2) + trailing)};
    for (const std::string& n : names)
        m.extended.push_back(n);
    m.extended.push_back(Ext(0x40, std::string("\x20\x00", 2)));
    return m;
}

RawMember Os9Member(const std::string& name, const std::string& data) {
    RawMember m = StoredRaw(data);
    m.osId = 'K';
    m.extended = {Ext(0x01, name), Ext(0x50, std::string("\x1B\x00", 2)),
                  Ext(0x51, std::string("\x00\x00\x01\x00", 4))};
    m.sizeSlack = -2;
    return m;
}

std::string PeStub(std::size_t size) {
    std::string s(size, '\0');
    s[0] = 'M';
    s[1] = 'Z';
    SetLe(s, 0x3C, 0x80, 4); // e_lfanew
    s.replace(0x40, 39, "This program cannot be run in DOS mode.");
    s.replace(0x80, 4, std::string("PE\0\0", 4));
    SetLe(s, 0x84, 0x14C, 2); // i386
    SetLe(s, 0x86, 1, 2);     // one section
    SetLe(s, 0x94, 0xE0, 2);  // optional header size
    const std::size_t sec = 0x98 + 0xE0;
    s.replace(sec, 5, ".text");
    SetLe(s, sec + 16, size - 0x400, 4); // raw size
    SetLe(s, sec + 20, 0x400, 4);        // raw offset: the section ends the image
    // Strings a stub holds, like a method name, must not be taken for a header.
    s.replace(0x500, 13, "..-lh5-..-lhd");
    return s;
}

} // namespace lzhtest
