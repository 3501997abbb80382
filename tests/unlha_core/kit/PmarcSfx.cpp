#include "PmarcSfx.h"

#include "LzhBuilder.h"

namespace lzhtest {

std::string PmarcSelfExtractor(const std::string& archive) {
    std::string s(2, '\0');
    s += "-pms-";
    Le(s, 2131, 4);              // the program after the pseudo-header
    s += "\xC3\x00\x01\x00\x00"; // bytes 11..15
    s += "PMar";                 // 16..19
    s += "V2.0";                 // 20..23: a banner, not a header level
    s += "\r\n";
    s[0] = 0x18;
    unsigned char sum = 0;
    for (std::size_t i = 2; i < 26; ++i)
        sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(s[i]));
    s[1] = static_cast<char>(sum);
    // Program bytes: code-like, and one more "-pms-" as the extractor's text holds.
    for (std::size_t i = s.size(); i < kPmarcSfxArchiveAt; ++i)
        s += static_cast<char>((i * 131 + 7) & 0x7F);
    s.replace(1000, 5, "-pms-");
    std::size_t end = archive.find_last_not_of('\x1A');
    s += archive.substr(0, end + 1);
    s.resize((s.size() + 127) / 128 * 128, '\x1A');
    return s;
}

} // namespace lzhtest
