#include "dosworld/Cp932.h"

#include <cerrno>
#include <iconv.h>

namespace vellum {
namespace {

// One per thread and direction: opening a converter costs more than most names it converts.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false at the first invalid or unconvertible input,
    // leaving `in` at the offending byte.
    bool Run(std::string_view& in, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buf[256];
        bool good = true;
        while (srcLeft > 0) {
            char* dst = buf;
            std::size_t dstLeft = sizeof buf;
            std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf, dst - buf);
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
                good = false;
                break;
            }
        }
        in = std::string_view(src, srcLeft);
        return good;
    }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence starting with this byte (1 for an invalid lead byte).
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

} // namespace

std::string Utf8ToCp932(std::string_view utf8) {
    thread_local Converter conv("CP932", "UTF-8");
    std::string out;
    if (!conv.ok()) {
        for (unsigned char c : utf8)
            out += c < 0x80 ? static_cast<char>(c) : '?';
        return out;
    }
    while (!utf8.empty()) {
        if (conv.Run(utf8, out))
            break;
        out += '?';
        std::size_t skip = Utf8Length(static_cast<unsigned char>(utf8.front()));
        utf8.remove_prefix(skip < utf8.size() ? skip : utf8.size());
    }
    return out;
}

std::optional<std::string> Cp932ToUtf8(std::string_view bytes) {
    thread_local Converter conv("UTF-8", "CP932");
    std::string out;
    if (!conv.ok() || !conv.Run(bytes, out))
        return std::nullopt;
    return out;
}

std::string Cp932OrLatin1ToUtf8(std::string_view bytes) {
    if (auto text = Cp932ToUtf8(bytes))
        return *text;
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t n = lead < 0x80 ? 1 : Utf8Length(lead);
        if (n == 1 && lead >= 0x80)
            return false;
        if (i + n > bytes.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        if (n > 2) {
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
                (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
                return false;
        }
        i += n;
    }
    return true;
}

} // namespace vellum
