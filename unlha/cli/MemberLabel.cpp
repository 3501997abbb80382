#include "unlha/cli/MemberLabel.h"

#include "common/Cp932.h"
#include "unlha/MemberName.h"

namespace unlha::cli {
namespace {

// C0, DEL and C1 controls become '_' (C1 as UTF-8 is C2 80..C2 9F).
std::string WithoutControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            out += '_';
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            out += '_';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// One stored field (0xFF-separated pieces) decoded; '\' left after decoding separates.
std::string Decoded(const core::u8* bytes, std::size_t length, bool unicode) {
    std::string out, piece;
    auto flush = [&] {
        bool ascii = true;
        for (char c : piece)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        out += unicode || ascii ? piece : vellum::Cp932OrLatin1ToUtf8(piece);
        piece.clear();
    };
    for (std::size_t i = 0; i < length; ++i) {
        if (bytes[i] == 0xFF) {
            flush();
            out += '/';
        } else {
            piece += static_cast<char>(bytes[i]);
        }
    }
    flush();
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

std::string StoredName(const core::Header& h) {
    std::string dir = Decoded(h.dir, h.dirLength, h.unicode);
    std::string name = Decoded(h.name, h.nameLength, h.unicode);
    std::string full = dir;
    if (!dir.empty() && dir.back() != '/' && !name.empty())
        full += '/';
    full += name;
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    return WithoutControls(full);
}

} // namespace

std::string MemberLabel(const core::Header& h) {
    if (h.IsSymlink())
        return MemberDisplayName(h);
    const auto parts = MemberComponentsUtf8(h);
    if (parts.empty())
        return h.IsDirectory() ? "." : "(no name)  (not extracted: no usable name)";
    std::string shown;
    for (const auto& p : parts)
        shown += (shown.empty() ? "" : "/") + p;
    if (shown == StoredName(h))
        return shown;
    return shown + "  (stored name made safe)";
}

} // namespace unlha::cli
