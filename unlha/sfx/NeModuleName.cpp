/*
 * Derives a module name from the output file's name and patches it into the resident-name table of
 * an NE image. The patch overwrites a fixed 12 bytes, so the image keeps its size and its other
 * offsets stay valid.
 */
#include "unlha/sfx/NeModuleName.h"

namespace unlha {
namespace {

constexpr std::size_t kMaxName = 8;
constexpr std::size_t kTableSize = 1 + kMaxName + 2 + 1; // name, ordinal 0, end of table

// Reads a little-endian 16-bit value; the caller must have checked that both bytes lie inside `b`.
std::size_t Word(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) |
           static_cast<std::size_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

} // namespace

std::string NeModuleName(const std::string& outName) {
    // Only the last extension goes: "setup.v2.exe" becomes SETUP_V2.
    std::string base = outName.substr(0, outName.find_last_of('.'));
    std::string name;
    for (std::size_t i = 0; i < base.size() && name.size() < kMaxName; ++i) {
        const unsigned char c = static_cast<unsigned char>(base[i]);
        if ((c & 0xC0) == 0x80)
            continue; // inside a UTF-8 character: one '_' stands for all of it
        if (c >= 'a' && c <= 'z')
            name += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
            name += static_cast<char>(c);
        else
            name += '_';
    }
    return name.empty() ? "VBSFX16" : name;
}

bool SetNeModuleName(std::string& image, const std::string& name) {
    if (name.empty() || name.size() > kMaxName || image.size() < 0x40 || image.compare(0, 2, "MZ"))
        return false;
    const std::size_t ne = Word(image, 0x3C);
    if (ne + 0x40 > image.size() || image.compare(ne, 2, "NE"))
        return false;
    const std::size_t table = ne + Word(image, ne + 0x26);
    const std::size_t next = ne + Word(image, ne + 0x28); // the module-reference table
    // The gap before the next table must hold the longest entry, whatever the length of this name.
    if (next < table + kTableSize || next > image.size())
        return false;
    // The zero fill supplies the ordinal and the end mark: SETUP takes 6 bytes with its length,
    // and 6 zeros follow.
    std::string entry(kTableSize, '\0');
    entry[0] = static_cast<char>(name.size());
    entry.replace(1, name.size(), name);
    image.replace(table, kTableSize, entry);
    return true;
}

} // namespace unlha
