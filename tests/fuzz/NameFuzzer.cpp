// libFuzzer property target for the name rule: a member header of any level with random name
// and folder bytes, read by the core; every list of parts that can reach the file system, a
// listing or a header that `s` writes must obey the rule, and a header written from the
// parts must read back as the same parts. The joined path (with its short way for plain
// names) must equal the parts joined.
//
// Input: byte 0 bits 0-1 the level, bit 2 the name as UTF-16 (0x44), bit 3 the folder as
// UTF-16 (0x45), bit 4 the symlink mode, bit 5 the method -lhd-; byte 1 the name's length;
// then the name's bytes, then the folder's. Level 0 has the folder in front of the name.
#include "HostileNames.h"
#include "unlha/archive/MemberName.h"
#include "unlha/core/Lzh.h"
#include "unlha/sfx/HeaderWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace unlha::core;

namespace {

struct Memory {
    const std::string& bytes;
    static i32 ReadAt(void* self, u64 offset, u8* buf, u32 count) {
        const std::string& b = static_cast<Memory*>(self)->bytes;
        if (offset >= b.size())
            return 0;
        std::size_t n = b.size() - offset < count ? b.size() - offset : count;
        std::memcpy(buf, b.data() + offset, n);
        return static_cast<i32>(n);
    }
};

bool Read(const std::string& bytes, Header& h) {
    Memory m{bytes};
    return ReadHeader(Source{&m, &Memory::ReadAt}, 0, h) == Status::Ok;
}

[[noreturn]] void Broken(const char* what, const std::string& part) {
    std::fprintf(stderr, "name rule broken: %s: \"", what);
    for (unsigned char c : part)
        std::fprintf(stderr, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X", c);
    std::fprintf(stderr, "\"\n");
    std::abort();
}

const u8* U8(const std::string& s) {
    return reinterpret_cast<const u8*>(s.data());
}

// One part as the rule wants it; in `cp932` terms a '\' may only be a second byte.
void CheckPart(const std::string& p, bool cp932, const char* where) {
    if (p.empty() || p == "." || p == "..")
        Broken(where, p);
    if (p.size() >= 2 && p[1] == ':' && ((p[0] | 0x20) >= 'a' && (p[0] | 0x20) <= 'z'))
        Broken(where, p);
    const u32 n = static_cast<u32>(p.size());
    for (u32 i = 0; i < n;) {
        const u32 w = CharWidth(U8(p), i, n, !cp932);
        const u8 c = U8(p)[i];
        if (w == 1 && (IsPathSeparator(c) || c < 0x20 || c == 0x7F))
            Broken(where, p);
        i += w;
    }
}

// Valid UTF-8 (shortest forms, no surrogates) without C0, DEL or C1 controls.
void CheckUtf8(const std::string& p, const char* where) {
    std::size_t i = 0;
    while (i < p.size()) {
        u32 cp = static_cast<u8>(p[i++]);
        int more = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
        if ((cp >= 0x80 && cp < 0xC0) || cp >= 0xF8)
            Broken(where, p);
        if (more)
            cp &= 0x3F >> more;
        const u32 least[] = {0, 0x80, 0x800, 0x10000};
        for (int k = 0; k < more; ++k, ++i) {
            if (i >= p.size() || (static_cast<u8>(p[i]) & 0xC0) != 0x80)
                Broken(where, p);
            cp = (cp << 6) | (static_cast<u8>(p[i]) & 0x3F);
        }
        if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
            Broken(where, p);
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0))
            Broken(where, p);
    }
}

// The core's joined path, split back at `sep` (never inside a CP932 pair).
std::vector<std::string> CoreParts(const Header& h, u8 sep) {
    u8 out[2 * Header::kNameMax + 2];
    i32 n = MakeSafePath(h, out, sizeof out, sep);
    std::vector<std::string> parts;
    if (n <= 0)
        return parts;
    if (out[n] != 0)
        Broken("not terminated", "");
    parts.emplace_back();
    for (u32 i = 0; i < u32(n);) {
        const u32 w = CharWidth(out, i, u32(n), h.unicode);
        if (w == 1 && out[i] == sep)
            parts.emplace_back();
        else
            parts.back().append(reinterpret_cast<const char*>(out + i), w);
        i += w;
    }
    return parts;
}

void CheckLink(const Header& h) {
    auto link = unlha::ReadMemberLink(h);
    if (!link)
        return;
    CheckUtf8(link->target, "link target");
    for (const auto& p : link->link)
        CheckPart(p, false, "link");
    if (!link->inside)
        return;
    // Only a run of ".." first, no deeper than the link's folder; then plain names.
    std::string t = *link->inside;
    std::size_t ups = 0;
    while (t.rfind("../", 0) == 0 || t == "..") {
        ++ups;
        t.erase(0, t.size() < 3 ? t.size() : 3);
    }
    if (ups + 1 > link->link.size())
        Broken("link climbs out", *link->inside);
    if (t == "." || t.empty())
        return;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= t.size(); ++i)
        if (i == t.size() || t[i] == '/') {
            std::string p = t.substr(start, i - start);
            if (p.empty() || p == "." || p == "..")
                Broken("link target part", *link->inside);
            start = i + 1;
        }
}

void CheckHeader(const Header& h) {
    const auto slash = CoreParts(h, '/');
    for (u8 sep : {u8('\\'), u8(0xFF)})
        if (CoreParts(h, sep) != slash)
            Broken("separators disagree", "");
    for (const auto& p : slash)
        CheckPart(p, !h.unicode, "core");
    const auto cp932 = unlha::MemberComponentsCp932(h);
    for (const auto& p : cp932)
        CheckPart(p, true, "cp932");
    std::string joined;
    for (const auto& p : unlha::MemberComponentsUtf8(h)) {
        CheckPart(p, false, "utf8");
        CheckUtf8(p, "utf8");
        joined += (joined.empty() ? "" : "/") + p;
    }
    std::string path = "left over";
    unlha::MemberPathUtf8(h, path);
    if (path != joined)
        Broken("joined path differs from the parts", path);
    CheckUtf8(unlha::MemberDisplayName(h), "display");
    CheckLink(h);

    // What `s` writes reads back as the same parts, at every level it writes.
    if (cp932.empty() || h.IsSymlink())
        return;
    for (int level : {0, 1, 2}) {
        auto written = unlha::WriteHeader(h, cp932, level);
        if (!written)
            continue;
        auto back = std::make_unique<Header>();
        if (!Read(*written, *back))
            Broken("written header unreadable", *written);
        if (unlha::MemberComponentsCp932(*back) != cp932)
            Broken("written parts differ", *written);
        if (back->IsDirectory() != h.IsDirectory())
            Broken("written kind differs", *written);
    }
}

std::u16string Utf16(const std::string& bytes) {
    std::u16string s;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        s +=
            static_cast<char16_t>(static_cast<u8>(bytes[i]) | (static_cast<u8>(bytes[i + 1]) << 8));
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int level = data[0] & 3;
    const std::size_t nameLength = data[1] < size - 2 ? data[1] : size - 2;
    std::string name(reinterpret_cast<const char*>(data + 2), nameLength);
    std::string folder(reinterpret_cast<const char*>(data + 2 + nameLength), size - 2 - nameLength);
    if (level == 0) {
        name = folder + name;
        folder.clear();
    }
    if (level <= 1 && name.size() > 200)
        name.resize(200);
    lzhtest::MemberSpec m = lzhtest::Stored("", "", level);
    m.method = data[0] & 0x20 ? "-lhd-" : "-lh0-";
    if (data[0] & 4)
        m.utf16Name = Utf16(name);
    if (m.utf16Name.empty())
        m.name = name;
    if (level > 0 && (data[0] & 8))
        m.utf16Dir = Utf16(folder);
    else if (level > 0)
        m.directory = folder;
    const bool link = data[0] & 0x10;
    if (link && level > 0)
        m.unixMode = 0120777;
    std::string bytes = lzhtest::Member(m);
    if (link && level == 0)
        bytes = lzhtest::WithUnixArea(bytes, 0120777);
    auto h = std::make_unique<Header>();
    if (Read(bytes, *h))
        CheckHeader(*h);
    return 0;
}
