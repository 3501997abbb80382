#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Test-only: level 2 and 3 headers written exactly as historical tools wrote them, extended
// headers in their order and with their odd sizes.
namespace lzhtest {

struct RawMember {
    int level = 2;
    std::string method = "-lh0-";
    char osId = 'M';
    std::string packed;
    std::uint32_t originalSize = 0;
    std::uint16_t crc = 0;
    std::uint32_t time = 0x5A000000;
    // [type][data] pieces in order, each given its size field. A 0x00 piece gets the header CRC
    // in its first two data bytes; bytes after them stay as given.
    std::vector<std::string> extended;
    int sizeSlack = 0; // added to the total-size field
};

std::string Ext(unsigned type, const std::string& data);
std::string Write(const RawMember& member);

// A stored member of `data` as the tools below write it.
// LHMelt 1.65: 0x46, name, Windows times, then a 6-byte header CRC with 0x0F after the CRC.
RawMember LhMeltMember(const std::string& name, const std::string& data);
// Windows tools: the header CRC first with `trailing` after the CRC, then `names` (0x01, 0x02,
// 0x44 or 0x45 pieces). Level 2 or 3.
RawMember WindowsMember(int level, const std::vector<std::string>& names, const std::string& data,
                        char trailing = '\x07');
// OS-9/68k LHA 2.01: OS id 'K', name, 0x50 and 0x51, no header CRC, total size 2 short.
RawMember Os9Member(const std::string& name, const std::string& data);

// A 32-bit PE image of `size` bytes with nothing after its last section (the archive follows).
std::string PeStub(std::size_t size);

std::string Utf16(const std::u16string& text);

} // namespace lzhtest
