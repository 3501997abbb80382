#include "unlha/MemberName.h"

#include "common/Cp932.h"
#include "unlha/core/SafePath.h"

namespace unlha {
namespace {

// 0xFF is neither a CP932 byte nor a UTF-8 byte, so it separates components unambiguously.
std::vector<std::string> RawComponents(const core::Header& h) {
    std::vector<std::string> parts;
    std::string buf(2 * core::Header::kNameMax + 2, '\0');
    core::i32 n = core::MakeSafePath(h, reinterpret_cast<core::u8*>(buf.data()),
                                     static_cast<core::u32>(buf.size()), 0xFF);
    if (n <= 0)
        return parts;
    std::string part;
    for (core::i32 i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(buf[i]) == 0xFF) {
            parts.push_back(part);
            part.clear();
        } else {
            part += buf[i];
        }
    }
    parts.push_back(part);
    return parts;
}

} // namespace

std::vector<std::string> MemberComponentsCp932(const core::Header& header) {
    auto parts = RawComponents(header);
    if (header.unicode)
        for (auto& p : parts)
            p = vellum::Utf8ToCp932(p);
    return parts;
}

std::vector<std::string> MemberComponentsUtf8(const core::Header& header) {
    auto parts = RawComponents(header);
    if (!header.unicode)
        for (auto& p : parts) {
            p = vellum::Cp932OrLatin1ToUtf8(p);
            for (char& c : p)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/')
                    c = '_';
        }
    return parts;
}

std::string MemberDisplayName(const core::Header& header) {
    std::string out;
    for (const auto& p : MemberComponentsUtf8(header)) {
        if (!out.empty())
            out += '/';
        out += p;
    }
    if (out.empty())
        out = "(no name)";
    return out;
}

} // namespace unlha
