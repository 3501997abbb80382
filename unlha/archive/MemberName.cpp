#include "unlha/archive/MemberName.h"

#include "dosworld/Cp932.h"
#include "unlha/core/SafePath.h"

#include <cctype>

namespace unlha {
namespace {

using Parts = std::vector<std::string>;

const core::u8* Bytes(const std::string& s) {
    return reinterpret_cast<const core::u8*>(s.data());
}

// The core's rule over a folder and a name; the result split at the 0xFF it joins parts with.
// 0xFF is neither a CP932 byte nor a UTF-8 byte, so it separates parts unambiguously.
Parts SafeParts(const core::u8* dir, std::size_t dirLength, const core::u8* name,
                std::size_t nameLength, bool unicode) {
    Parts parts;
    std::string buf(dirLength + nameLength + 2, '\0');
    core::i32 n = core::MakeSafePath(
        dir, static_cast<core::u32>(dirLength), name, static_cast<core::u32>(nameLength), unicode,
        reinterpret_cast<core::u8*>(buf.data()), static_cast<core::u32>(buf.size()), 0xFF);
    if (n <= 0)
        return parts;
    parts.emplace_back();
    for (core::i32 i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(buf[i]) == 0xFF)
            parts.emplace_back();
        else
            parts.back() += buf[i];
    }
    return parts;
}

// Parts after a conversion, judged by the rule once more.
Parts Resettle(const Parts& parts, bool unicode) {
    std::string joined;
    for (const auto& p : parts) {
        joined += p;
        joined += '\xFF';
    }
    return SafeParts(nullptr, 0, Bytes(joined), joined.size(), unicode);
}

// Shortest forms only, and no surrogates.
bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80                ? 1
                        : c >= 0xC2 && c < 0xE0 ? 2
                        : c >= 0xE0 && c < 0xF0 ? 3
                        : c >= 0xF0 && c < 0xF5 ? 4
                                                : 0;
        if (n == 0 || i + n > s.size())
            return false;
        const unsigned char second = static_cast<unsigned char>(s[i + 1 < s.size() ? i + 1 : i]);
        if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) ||
            (c == 0xF0 && second < 0x90) || (c == 0xF4 && second >= 0x90))
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

bool Ascii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

// One part as UTF-8 text: C0 and C1 controls, DEL and both separators become '_'.
std::string Utf8Text(const std::string& raw, bool unicode) {
    const std::string text =
        Ascii(raw) || (unicode && ValidUtf8(raw)) ? raw : vellum::Cp932OrLatin1ToUtf8(raw);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool c1 =
            c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (c1)
            ++i;
        out += c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c1 ? '_' : text[i];
    }
    return out;
}

Parts Utf8Parts(Parts parts, bool unicode) {
    for (auto& p : parts)
        p = Utf8Text(p, unicode);
    return Resettle(parts, true);
}

std::string Join(const Parts& parts) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty())
            out += '/';
        out += p;
    }
    return out;
}

// One field for the short way: `part(text, length)` for each part it keeps. False when a byte
// is outside printable ASCII and no separator, or a part starts like a drive: the full rule
// decides those. Otherwise the rule keeps each part as it is (ASCII holds no CP932 pair, so
// every backslash separates) and drops the empty, "." and ".." ones, and so does this.
template <typename F> bool PlainParts(const core::u8* text, core::u32 n, F part) {
    core::u32 start = 0;
    for (core::u32 i = 0; i <= n; ++i) {
        if (i < n) {
            const core::u8 c = text[i];
            if (!core::IsPathSeparator(c)) {
                if (c < 0x20 || c >= 0x7F)
                    return false;
                continue;
            }
        }
        const char* p = reinterpret_cast<const char*>(text + start);
        const core::u32 k = i - start;
        start = i + 1;
        if (k == 0 || (k == 1 && p[0] == '.') || (k == 2 && p[0] == '.' && p[1] == '.'))
            continue;
        if (k >= 2 && p[1] == ':')
            return false;
        part(p, k);
    }
    return true;
}

// The short way's parts into `out`, reusing the room of its strings; false when the full rule
// must decide. Printable ASCII reads the same in CP932 and UTF-8, so both lists take it.
bool PlainMemberParts(const core::Header& h, std::vector<std::string>& out) {
    std::size_t count = 0;
    auto keep = [&](const char* part, core::u32 k) {
        if (count == out.size())
            out.emplace_back(part, k);
        else
            out[count].assign(part, k);
        ++count;
    };
    if (!PlainParts(h.dir, h.dirLength, keep) || !PlainParts(h.name, h.nameLength, keep))
        return false;
    out.resize(count);
    return true;
}

} // namespace

void MemberPathUtf8(const core::Header& h, std::string& out) {
    out.clear();
    auto append = [&](const char* part, core::u32 k) {
        if (!out.empty())
            out += '/';
        out.append(part, k);
    };
    if (PlainParts(h.dir, h.dirLength, append) && PlainParts(h.name, h.nameLength, append))
        return;
    out = Join(MemberComponentsUtf8(h));
}

void MemberPartsUtf8(const core::Header& h, std::vector<std::string>& out) {
    if (!PlainMemberParts(h, out))
        out = MemberComponentsUtf8(h);
}

void MemberPartsCp932(const core::Header& h, std::vector<std::string>& out) {
    if (!PlainMemberParts(h, out))
        out = MemberComponentsCp932(h);
}

std::vector<std::string> MemberComponentsCp932(const core::Header& h) {
    Parts parts = SafeParts(h.dir, h.dirLength, h.name, h.nameLength, h.unicode);
    if (!h.unicode)
        return parts;
    for (auto& p : parts)
        p = vellum::Utf8ToCp932(p);
    return Resettle(parts, false); // U+00A5 is 0x5C in CP932: a separator now
}

std::vector<std::string> MemberComponentsUtf8(const core::Header& h) {
    return Utf8Parts(SafeParts(h.dir, h.dirLength, h.name, h.nameLength, h.unicode), h.unicode);
}

std::string MemberDisplayName(const core::Header& h) {
    if (h.pathTooLong)
        return kPathTooLongName;
    if (auto link = ReadMemberLink(h))
        return (link->link.empty() ? "(no name)" : Join(link->link)) + " -> " + link->target;
    std::string out = Join(MemberComponentsUtf8(h));
    if (out.empty())
        out = h.IsDirectory() ? "." : "(no name)";
    return out;
}

std::string MemberPatternPath(const core::Header& h) {
    if (auto link = ReadMemberLink(h))
        return link->link.empty() ? "(no name)" : Join(link->link);
    return MemberDisplayName(h);
}

std::optional<MemberLink> ReadMemberLink(const core::Header& h) {
    if (!h.IsSymlink())
        return std::nullopt;
    std::string all(reinterpret_cast<const char*>(h.dir), h.dirLength);
    if (!all.empty())
        all += '\xFF';
    all.append(reinterpret_cast<const char*>(h.name), h.nameLength);
    const core::u32 n = static_cast<core::u32>(all.size());
    core::u32 bar = 0;
    while (bar < n && all[bar] != '|')
        bar += core::CharWidth(Bytes(all), bar, n, h.unicode);
    if (bar >= n)
        return std::nullopt;

    MemberLink link;
    link.link = Utf8Parts(SafeParts(nullptr, 0, Bytes(all), bar, h.unicode), h.unicode);
    // The target's parts, split as names are, each made text as names are.
    Parts pieces(1);
    for (core::u32 i = bar + 1; i < n;) {
        const core::u32 w = core::CharWidth(Bytes(all), i, n, h.unicode);
        if (core::IsPathSeparator(static_cast<core::u8>(all[i])))
            pieces.emplace_back();
        else
            pieces.back().append(all, i, w);
        i += w;
    }
    for (auto& p : pieces)
        p = Utf8Text(p, h.unicode);
    link.target = pieces[0];
    for (std::size_t i = 1; i < pieces.size(); ++i)
        link.target += '/' + pieces[i];

    const bool drive = pieces[0].size() >= 2 && pieces[0][1] == ':' &&
                       std::isalpha(static_cast<unsigned char>(pieces[0][0]));
    if (link.link.empty() || bar + 1 >= n || drive ||
        core::IsPathSeparator(static_cast<core::u8>(all[bar + 1])))
        return link; // no name, or a target that is empty or absolute
    // Resolved by text, so the link made holds no ".." after a name (which could lead through
    // another link): only a run of ".." first, no deeper than the link's own folder.
    std::size_t ups = 0;
    Parts down;
    for (const auto& p : pieces) {
        if (p.empty() || p == ".")
            continue;
        if (p != "..")
            down.push_back(p);
        else if (!down.empty())
            down.pop_back();
        else if (++ups >= link.link.size())
            return link; // climbs out
    }
    std::string inside;
    for (std::size_t i = 0; i < ups; ++i)
        inside += "../";
    inside += Join(down);
    if (inside.empty())
        inside = ".";
    else if (inside.back() == '/')
        inside.pop_back();
    link.inside = inside;
    return link;
}

} // namespace unlha
