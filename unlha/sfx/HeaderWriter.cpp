#include "unlha/sfx/HeaderWriter.h"

#include "unlha/archive/DosClock.h"
#include "unlha/core/Crc16.h"
#include "unlha/core/SafePath.h"

#include <array>
#include <cstring>

namespace unlha {
namespace {

// Writes little-endian fields and bytes in place.
struct Cursor {
    char* at;
    void Byte(unsigned v) { *at++ = static_cast<char>(v & 0xFF); }
    void U16(unsigned v) {
        Byte(v);
        Byte(v >> 8);
    }
    void U32(core::u32 v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Bytes(const char* data, std::size_t n) {
        std::memcpy(at, data, n);
        at += n;
    }
    void Bytes(const std::string& s) { Bytes(s.data(), s.size()); }
};

// The bytes a part of printable ASCII holds: no control, DEL or separator.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c)
        plain[c] = c != '\\' && c != '/';
    return plain;
}();

// A part that the name rule leaves as it is: one part, not empty, ".", ".." or a drive.
bool SafePart(const std::string& part) {
    const std::size_t n = part.size();
    // Plain ASCII that does not start like a drive: the rule keeps it unless it is "." or "..".
    bool plain = n > 0 && !(n >= 2 && part[1] == ':');
    for (std::size_t i = 0; plain && i < n; ++i)
        plain = kPlain[static_cast<unsigned char>(part[i])];
    if (plain)
        return part != "." && part != "..";
    std::string out(n + 1, '\0');
    const auto* p = reinterpret_cast<const core::u8*>(part.data());
    return core::MakeSafePath(nullptr, 0, p, static_cast<core::u32>(n), false,
                              reinterpret_cast<core::u8*>(out.data()),
                              static_cast<core::u32>(n + 1), 0xFF) == static_cast<core::i32>(n) &&
           out.compare(0, n, part) == 0;
}

// The DOS time of the member's instant, so that every level carries the same one.
core::u32 DosTimeOf(const core::Header& h) {
    if (h.hasDosTime && !HasUtcTime(h))
        return h.dosTime;
    return UnixToDosTime(MemberUnixTime(h));
}

} // namespace

bool AppendHeader(const core::Header& src, const std::vector<std::string>& parts, int level,
                  std::string& out) {
    if (src.packedSize > 0xFFFFFFFFull || src.originalSize > 0xFFFFFFFFull || parts.empty())
        return false;
    for (const auto& p : parts)
        if (!SafePart(p))
            return false;
    const bool dir = src.IsDirectory();
    // Level 0: the parts joined with '\\' (and one after a folder). Levels 1 and 2: the folder
    // parts, each followed by 0xFF, and the name.
    const std::size_t folderParts = dir ? parts.size() : parts.size() - 1;
    const std::string* name = dir ? nullptr : &parts.back();
    const std::size_t nameSize = name ? name->size() : 0;
    std::size_t folderSize = 0, joinedSize = dir ? 1 : 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        joinedSize += parts[i].size() + (i ? 1 : 0);
        if (i < folderParts)
            folderSize += parts[i].size() + 1;
    }
    // What the reader takes: a name or folder field of at most kNameMax bytes.
    if (nameSize > core::Header::kNameMax || folderSize > core::Header::kNameMax)
        return false;
    auto putName = [&](Cursor& c) {
        if (name)
            c.Bytes(*name);
    };
    // Extended headers, each [type][data][size of the next one]: the name (withName) and the
    // folder, if any.
    const std::size_t folderExt = folderSize ? folderSize + 3 : 0;
    auto putExtended = [&](Cursor& c, bool withName) {
        if (withName) {
            c.Byte(0x01);
            putName(c);
            c.U16(static_cast<unsigned>(folderExt));
        }
        if (folderExt) {
            c.Byte(0x02);
            for (std::size_t i = 0; i < folderParts; ++i) {
                c.Bytes(parts[i]);
                c.Byte(0xFF);
            }
            c.U16(0);
        }
    };
    const core::u32 packed = static_cast<core::u32>(src.packedSize);
    const core::u32 original = static_cast<core::u32>(src.originalSize);
    const std::size_t from = out.size();

    if (level == 0 || level == 1) {
        // Level 1 moves a long name and the folder into extended headers, the first one's size
        // in the base header.
        const bool longName = level == 1 && nameSize > 230;
        const std::size_t field = level == 0 ? joinedSize : longName ? 0 : nameSize;
        const std::size_t nameExt = longName ? nameSize + 3 : 0;
        const std::size_t folderExtra = level == 1 ? folderExt : 0;
        const std::size_t extra = nameExt + folderExtra;
        const std::size_t firstSize = nameExt ? nameExt : folderExtra;
        const std::size_t base = 22 + field + 2 + (level == 1 ? 3 : 0);
        if (base > 257 || firstSize > 0xFFFF || packed > 0xFFFFFFFFu - extra)
            return false;
        out.resize(from + base + extra);
        char* h = out.data() + from;
        Cursor c{h + 2};
        c.Bytes(reinterpret_cast<const char*>(src.methodId), 5);
        c.U32(level == 1 ? packed + static_cast<core::u32>(extra) : packed);
        c.U32(original);
        c.U32(DosTimeOf(src));
        c.Byte(level == 1 ? 0x20 : src.attribute ? src.attribute : 0x20);
        c.Byte(static_cast<unsigned>(level));
        c.Byte(static_cast<unsigned>(field));
        if (level == 0) {
            for (std::size_t i = 0; i < parts.size(); ++i) {
                if (i)
                    c.Byte('\\');
                c.Bytes(parts[i]);
            }
            if (dir)
                c.Byte('\\');
        } else if (!longName) {
            putName(c);
        }
        c.U16(src.crc);
        if (level == 1) {
            c.Byte('M');
            c.U16(static_cast<unsigned>(firstSize));
        }
        unsigned char sum = 0;
        for (std::size_t i = 2; i < base; ++i)
            sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(h[i]));
        h[0] = static_cast<char>(base - 2);
        h[1] = static_cast<char>(sum);
        if (level == 1)
            putExtended(c, longName);
        return true;
    }

    // Level 2: the header CRC first, then the name and the folder.
    std::size_t total = 26 + 5 + nameSize + 3 + folderExt;
    if ((total & 0xFF) == 0)
        ++total; // a header must not start with a 0 byte
    if (total > 0xFFFF)
        return false;
    out.resize(from + total, '\0'); // with the pad byte, if any
    char* h = out.data() + from;
    Cursor c{h};
    c.U16(static_cast<unsigned>(total));
    c.Bytes(reinterpret_cast<const char*>(src.methodId), 5);
    c.U32(packed);
    c.U32(original);
    c.U32(MemberUnixTime(src));
    c.Byte(0x20);
    c.Byte(2);
    c.U16(src.crc);
    c.Byte('M');
    c.U16(5); // the CRC header's size
    c.Byte(0x00);
    c.U16(0); // its CRC, set below
    c.U16(static_cast<unsigned>(nameSize + 3));
    putExtended(c, true);
    Cursor{h + 27}.U16(core::Crc16Update(0, reinterpret_cast<const core::u8*>(h), total));
    return true;
}

std::optional<std::string> WriteHeader(const core::Header& src,
                                       const std::vector<std::string>& parts, int level) {
    std::string h;
    if (!AppendHeader(src, parts, level, h))
        return std::nullopt;
    return h;
}

} // namespace unlha
