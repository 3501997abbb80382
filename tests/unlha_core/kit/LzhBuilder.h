#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Test-only: archives assembled byte by byte, for header levels, methods and damage that no
// installed tool writes.
namespace lzhtest {

std::uint16_t Crc16(const std::string& data);
// Little-endian fields: appended, or written over `bytes` bytes at `at`.
void Le(std::string& s, std::uint64_t v, int bytes);
void SetLe(std::string& s, std::size_t at, std::uint64_t v, int bytes);

struct MemberSpec {
    int level = 2;
    std::string method = "-lh0-";
    std::string name;         // 8-bit name ('\' separators at levels 0/1 allowed)
    std::string directory;    // 0xFF separators (extended header 0x02)
    std::u16string utf16Name; // extended header 0x44 when not empty
    std::string packed;       // the member data as stored
    std::uint64_t originalSize = 0;
    std::uint16_t crc = 0;
    std::uint32_t time = 0x5A000000; // DOS time (levels 0/1) or Unix time (2/3)
    bool sizes64 = false;            // extended header 0x42
    int unixMode = -1;               // extended header 0x50 (level 0: the 'U' extra area) when >= 0
    std::vector<std::string> extraExtended; // raw [type][data] pieces, unknown types
    std::u16string utf16Dir;                // extended header 0x45 when not empty
};

// A stored member of `data` with its CRC.
MemberSpec Stored(const std::string& name, const std::string& data, int level = 2);

std::string Member(const MemberSpec& member);
// Members followed by the end byte.
std::string Archive(const std::vector<MemberSpec>& members);

// Deterministic mixed content: text, runs and noise.
std::string MixedData(std::size_t size, std::uint32_t seed);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& data);

} // namespace lzhtest
