#include "common/Cp932.h"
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
