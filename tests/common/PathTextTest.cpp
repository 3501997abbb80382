#include "common/PathText.h"

#include <gtest/gtest.h>

using namespace vellum;

struct PathCase {
    const char* in;
    const char* out;
};

TEST(PathText, PathUpperChangesOnlyAsciiLetters) {
    EXPECT_EQ(Path_Upper("c:\\arc\\data1.lzh"), "C:\\ARC\\DATA1.LZH");
    // Full-width and Greek lower-case letters keep their case.
    EXPECT_EQ(Path_Upper("ａbα日本"), "ａBα日本");
}

TEST(PathText, PathShortKeepsFirstTwoAndLastTwoPieces) {
    const PathCase cases[] = {
        {"C:\\ARC\\SUB\\DEEP\\FOO.LZH", "C:\\ARC\\...\\DEEP\\FOO.LZH"},
        {"C:\\A\\B\\C\\", "C:\\A\\...\\C\\"},               // five pieces, the last empty
        {"C:\\ARC\\SUB\\FOO.LZH", "C:\\ARC\\SUB\\FOO.LZH"}, // four pieces
        {"C:\\A\\B\\", "C:\\A\\B\\"},
        {"C:\\A\\B\\C\\D", "C:\\A\\...\\C\\D"},
        {"C:\\A\\B\\C", "C:\\A\\B\\C"},
        {"D:\\WORK\\DATA\\OUT\\X\\", "D:\\WORK\\...\\X\\"},
        {"C:\\", "C:\\"},
        {"FOO.LZH", "FOO.LZH"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Path_Short(c.in), c.out) << c.in;
}

TEST(PathText, ExtGet) {
    const PathCase cases[] = {
        {"C:\\ARC\\FOO.TAR.LZH", ".LZH"}, {"C:\\A.B\\FOO", ""}, {"FOO.lzh", ".lzh"},
        {"C:\\ARC\\FOO.", "."},           {"FOO", ""},          {"C:\\", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ext_Get(c.in), c.out) << c.in;
}

TEST(PathText, NameGet) {
    const PathCase cases[] = {
        {"C:\\ARC\\FOO.BAR.LZH", "FOO.BAR"},
        {"C:\\A.B\\FOO", "FOO"},
        {"DATA1.LZH", "DATA1"},
        {"C:\\ARC\\", ""},
        {"NAME", "NAME"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Name_Get(c.in), c.out) << c.in;
}

TEST(PathText, DirGet) {
    const PathCase cases[] = {
        {"C:\\ARC\\DATA1.LZH", "C:\\ARC"},
        {"C:\\DATA1.LZH", "C:\\"},
        {"DATA1.LZH", ""},
        {"C:\\A.B\\FOO", "C:\\A.B"},
        {"C:", ""},
        {"\\X.LZH", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dir_Get(c.in), c.out) << c.in;
}
