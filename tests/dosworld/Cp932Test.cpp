#include "dosworld/Cp932.h"
#include "common/Twips.h"

#include <gtest/gtest.h>

using namespace vellum;

TEST(Cp932, EncodesJapaneseAndReplacesWhatItCannotHold) {
    EXPECT_EQ(Utf8ToCp932("　ＬＺＨ"), "\x81\x40\x82\x6B\x82\x79\x82\x67");
    EXPECT_EQ(Utf8ToCp932("A😀B"), "A?B");
    EXPECT_EQ(Utf8ToCp932("x\xFFy"), "x?y"); // not UTF-8
    EXPECT_EQ(Utf8ToCp932("ﾌｧｲﾙ"), "\xCC\xA7\xB2\xD9");
}

TEST(Cp932, DecodesAndFallsBackToLatin1) {
    EXPECT_EQ(Cp932ToUtf8("\x93\xFA\x96\x7B"), "日本");
    EXPECT_FALSE(Cp932ToUtf8("\x81"));
    EXPECT_EQ(Cp932OrLatin1ToUtf8("\x93\xFA"), "日");
    EXPECT_EQ(Cp932OrLatin1ToUtf8("a\x81"), "a\xC2\x81");
}

TEST(Utf8, TellsWellFormedTextFromOtherBytes) {
    for (const char* good : {"", "abc", "日本.LZH", "café", "\xF0\x9F\x98\x80"})
        EXPECT_TRUE(IsUtf8(good)) << good;
    for (const char* bad : {"\x93\xFA\x96\x7B", "caf\xE9", "\xC0\xAF", "\xE0\x80\xAF",
                            "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE6\x97", "\x80"})
        EXPECT_FALSE(IsUtf8(bad)) << bad;
}

TEST(Twips, ConvertsAtTheDisplayResolution) {
    EXPECT_EQ(TwipsToPixels(15, 96), 1);
    EXPECT_EQ(TwipsToPixels(6240, 96), 416);
    EXPECT_EQ(PixelsToTwips(416, 96), 6240);
    EXPECT_EQ(TwipsToPixels(1440, 120), 120);
}

TEST(Twips, RoundsHalfToEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.4), 2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
}
