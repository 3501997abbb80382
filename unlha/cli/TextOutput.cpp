#include "unlha/cli/TextOutput.h"

#include <cerrno>
#include <charconv>
#include <unistd.h>

namespace unlha::cli {
namespace {

constexpr std::size_t kHandOn = 1 << 15;

// The decimal digits of `value`, written backwards from `end`; returns their start.
char* Digits(unsigned long long value, char* end) {
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    return end;
}

} // namespace

TextOutput::TextOutput(std::FILE* to) : to_(to), terminal_(::isatty(::fileno(to)) == 1) {
    buffer_.reserve(kHandOn + 4096);
}

void TextOutput::Spaces(int count) {
    if (count > 0)
        buffer_.append(static_cast<std::size_t>(count), ' ');
}

void TextOutput::Left(std::string_view text, int width) {
    buffer_.append(text);
    Spaces(width - static_cast<int>(text.size()));
}

void TextOutput::Right(std::string_view text, int width) {
    Spaces(width - static_cast<int>(text.size()));
    buffer_.append(text);
}

void TextOutput::Unsigned(unsigned long long value, int width) {
    char digits[24];
    const char* p = Digits(value, digits + sizeof digits);
    Right({p, static_cast<std::size_t>(digits + sizeof digits - p)}, width);
}

void TextOutput::ZeroPadded(int value, int width) {
    if (value >= 0 && value < 100 && width == 2) {
        const char text[2] = {static_cast<char>('0' + value / 10),
                              static_cast<char>('0' + value % 10)};
        buffer_.append(text, 2);
        return;
    }
    const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : unsigned(value);
    char digits[16];
    const char* p = Digits(magnitude, digits + sizeof digits);
    if (value < 0) {
        buffer_ += '-';
        --width;
    }
    for (int n = static_cast<int>(digits + sizeof digits - p); n < width; ++n)
        buffer_ += '0';
    buffer_.append(p, static_cast<std::size_t>(digits + sizeof digits - p));
}

void TextOutput::Hex4(unsigned value) {
    static const char kDigits[] = "0123456789ABCDEF";
    const char text[4] = {kDigits[(value >> 12) & 15], kDigits[(value >> 8) & 15],
                          kDigits[(value >> 4) & 15], kDigits[value & 15]};
    buffer_.append(text, 4);
}

void TextOutput::Percent(double value, int width) {
    // to_chars with a precision rounds as printf does.
    char text[400];
    auto r = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 1);
    *r.ptr++ = '%';
    Right({text, static_cast<std::size_t>(r.ptr - text)}, width);
}

void TextOutput::EndLine() {
    buffer_ += '\n';
    if (terminal_ || buffer_.size() >= kHandOn)
        Flush();
}

void TextOutput::Flush() {
    if (buffer_.empty())
        return;
    // Past the stream's own small buffer: what it holds goes first, then this in one write.
    std::fflush(to_);
    const char* p = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t n = ::write(::fileno(to_), p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (writeError_ == 0)
                writeError_ = n < 0 ? errno : EIO;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

} // namespace unlha::cli
