// The listing's hand-made fields against the printf conversions they stand for.
#include "unlha/cli/TextOutput.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using unlha::cli::TextOutput;

// What `write` puts out, read back through a temporary file.
template <typename F> std::string Written(F write) {
    std::FILE* f = std::tmpfile();
    {
        TextOutput out(f);
        write(out);
    }
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    std::fclose(f);
    return text;
}

template <typename... A> std::string Printf(const char* format, A... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

TEST(TextOutput, FieldsMatchPrintf) {
    for (unsigned long long v : {0ull, 7ull, 999999999999ull, 1000000000000ull, ~0ull})
        EXPECT_EQ(Written([&](TextOutput& o) { o.Unsigned(v, 12); }), Printf("%12llu", v));
    for (int v : {0, 5, 59, 1980, 2107, 10000, 58000, -5, -2000})
        for (int width : {2, 4}) {
            const char* format = width == 2 ? "%02d" : "%04d";
            EXPECT_EQ(Written([&](TextOutput& o) { o.ZeroPadded(v, width); }), Printf(format, v));
        }
    for (unsigned v : {0u, 0xAu, 0x1234u, 0xBEEFu, 0xFFFFu})
        EXPECT_EQ(Written([&](TextOutput& o) { o.Hex4(v); }), Printf("%04X", v));
    for (const char* text : {"", "-", "MS-DOS", "Runser", "longer than six"}) {
        EXPECT_EQ(Written([&](TextOutput& o) { o.Left(text, 6); }), Printf("%-6s", text));
        EXPECT_EQ(Written([&](TextOutput& o) { o.Right(text, 6); }), Printf("%6s", text));
    }
}

TEST(TextOutput, RatiosRoundAsPrintf) {
    // Ratios of sizes as a listing computes them, ties on the way (1/400 is 0.25 %).
    std::vector<std::pair<unsigned long long, unsigned long long>> sizes = {
        {1, 400}, {3, 400}, {1, 8}, {1, 3},          {2, 3},
        {0, 5},   {5, 5},   {7, 1}, {1, 1ull << 61}, {(1ull << 61) + 1, 3}};
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        const unsigned long long top = i % 2 ? 100000 : ~0ull >> 2;
        sizes.push_back({random() % top, random() % top + 1});
    }
    for (auto [packed, original] : sizes) {
        const double ratio = 100.0 * double(packed) / double(original);
        char want[512];
        std::snprintf(want, sizeof want, "%.1f%%", ratio);
        ASSERT_EQ(Written([&](TextOutput& o) { o.Percent(ratio, 6); }), Printf("%6s", want))
            << packed << " of " << original;
    }
}

TEST(TextOutput, LinesGoOutWholeAndInOrder) {
    std::string want;
    const std::string text = Written([&](TextOutput& o) {
        for (int i = 0; i < 30000; ++i) {
            o.Text("line ");
            o.Unsigned(static_cast<unsigned long long>(i), 6);
            o.EndLine();
            want += "line " + Printf("%6d", i) + "\n";
        }
    });
    EXPECT_EQ(text, want);
}

} // namespace
