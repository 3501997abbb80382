#include "unlha/cli/ShownText.h"

namespace unlha::cli {

void ReplaceControls(std::string& text) {
    unsigned char* p = reinterpret_cast<unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t to = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c == 0xC2 && i + 1 < n && p[i + 1] >= 0x80 && p[i + 1] <= 0x9F) {
            p[to++] = '_';
            ++i;
        } else {
            p[to++] = c < 0x20 || c == 0x7F ? '_' : c;
        }
    }
    text.resize(to);
}

std::string Shown(std::string_view text) {
    std::string out(text);
    ReplaceControls(out);
    return out;
}

} // namespace unlha::cli
