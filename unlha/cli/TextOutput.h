#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace unlha::cli {

// Lines formatted by hand into one large buffer, handed to a stdio stream in few writes:
// each field as the printf conversion named beside it gives it. To a terminal each line goes
// out as it ends.
class TextOutput {
public:
    explicit TextOutput(std::FILE* to);
    ~TextOutput() { Flush(); }
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    void Text(std::string_view text) { buffer_.append(text); }
    void Char(char c) { buffer_ += c; }
    void Left(std::string_view text, int width);        // %-Ns
    void Right(std::string_view text, int width);       // %Ns
    void Unsigned(unsigned long long value, int width); // %Nllu
    void ZeroPadded(int value, int width);              // %0Nd
    void Hex4(unsigned value);                          // %04X, value < 0x10000
    void Percent(double value, int width);              // %.1f%% as %Ns
    void EndLine();
    // Hands what is buffered to the stream (without flushing the stream).
    void Flush();
    // The errno of the first write that failed in this process, or 0.
    static int WriteError() { return writeError_; }

private:
    void Spaces(int count);

    std::FILE* to_;
    bool terminal_;
    std::string buffer_;
    static inline int writeError_ = 0;
};

} // namespace unlha::cli
