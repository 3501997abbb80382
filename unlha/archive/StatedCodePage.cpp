/*
 * Rewrites a member's folder and name bytes as UTF-8 when the header states a code page that iconv
 * knows. Both fields are first converted into strings of their own, and the header is changed only
 * after both have succeeded, so a failure leaves it as it was. Each thread keeps one iconv
 * descriptor, reopened only when the code page changes.
 */
#include "unlha/archive/StatedCodePage.h"

#include <cerrno>
#include <iconv.h>

#include <string>

namespace unlha {
namespace {

// One converter, kept while the code page stays the same.
class Converter {
public:
    ~Converter() { Close(); }

    bool Open(core::u32 codePage) {
        // A failed open is remembered as well: codePage_ is set before iconv_open is tried, so
        // asking again for the same unknown page returns false at once.
        if (codePage == codePage_)
            return cd_ != iconv_t(-1);
        Close();
        codePage_ = codePage;
        cd_ = iconv_open("UTF-8", ("CP" + std::to_string(codePage)).c_str());
        return cd_ != iconv_t(-1);
    }

    // `text` turned to UTF-8, appended to `out`; false when a byte does not convert.
    bool Append(const core::u8* text, std::size_t n, std::string& out) {
        // Puts the descriptor back in its initial state, which an earlier text that failed midway
        // may have left changed.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(reinterpret_cast<const char*>(text));
        char buf[256];
        while (n) {
            char* to = buf;
            std::size_t room = sizeof buf;
            const std::size_t r = iconv(cd_, &in, &n, &to, &room);
            out.append(buf, to);
            // E2BIG only means that buf is full: what was converted is already in `out`, and the
            // loop goes on with the rest.
            if (r == std::size_t(-1) && errno != E2BIG)
                return false;
        }
        // Fetches what the converter may still hold back once the input is used up.
        char* to = buf;
        std::size_t room = sizeof buf;
        iconv(cd_, nullptr, nullptr, &to, &room);
        out.append(buf, to);
        return true;
    }

private:
    void Close() {
        if (cd_ != iconv_t(-1))
            iconv_close(cd_);
        cd_ = iconv_t(-1);
    }

    core::u32 codePage_ = 0;
    iconv_t cd_ = iconv_t(-1);
};

// A field converted between its 0xFF separators (0xFF is a letter in some code pages).
bool Convert(Converter& c, const core::u8* text, core::u16 n, std::string& out) {
    core::u16 start = 0;
    // Runs to n itself, so that the piece after the last separator is converted too: for 41 FF 42
    // (n = 3), 41 is converted at i = 1 and 42 at i = 3.
    for (core::u16 i = 0; i <= n; ++i) {
        if (i < n && text[i] != 0xFF)
            continue;
        if (!c.Append(text + start, i - start, out))
            return false;
        if (i < n)
            out += '\xFF';
        start = i + 1;
    }
    // UTF-8 can be longer than the source bytes, so the limit is checked on the result; the copy
    // back into the header relies on it.
    return out.size() <= core::Header::kNameMax;
}

} // namespace

void DecodeStatedCodePage(core::Header& h) {
    if (h.unicode || h.codePage == 0 || h.codePage == 932 || h.codePage == 65001)
        return;
    thread_local Converter converter;
    std::string dir, name;
    if (!converter.Open(h.codePage) || !Convert(converter, h.dir, h.dirLength, dir) ||
        !Convert(converter, h.name, h.nameLength, name))
        return;
    dir.copy(reinterpret_cast<char*>(h.dir), dir.size());
    name.copy(reinterpret_cast<char*>(h.name), name.size());
    h.dirLength = static_cast<core::u16>(dir.size());
    h.nameLength = static_cast<core::u16>(name.size());
    h.unicode = true;
}

} // namespace unlha
