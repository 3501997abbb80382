#include "CoreTestSupport.h"
#include "LzhBuilder.h"

#include <gtest/gtest.h>
#include <memory>

using namespace unlha::core;
using coretest::MemorySource;
using lzhtest::MemberSpec;

namespace {

std::unique_ptr<Header> Read(const std::string& bytes, Status expect = Status::Ok) {
    MemorySource src{bytes};
    auto h = std::make_unique<Header>();
    EXPECT_EQ(ReadHeader(src.Source(), 0, *h), expect);
    return h;
}

std::string Name(const Header& h) {
    return std::string(reinterpret_cast<const char*>(h.name), h.nameLength);
}

} // namespace

TEST(Header, EveryLevelReadsNameSizesAndCrc) {
    for (int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        MemberSpec m = lzhtest::Stored("readme.txt", "hello, world\n", level);
        m.time = 0x5A5A1234;
        std::string archive = lzhtest::Archive({m});
        auto h = Read(archive);
        EXPECT_EQ(h->level, level);
        EXPECT_EQ(h->method, Method::Lh0);
        EXPECT_EQ(Name(*h), "readme.txt");
        EXPECT_EQ(h->originalSize, 13u);
        EXPECT_EQ(h->packedSize, 13u);
        EXPECT_EQ(h->crc, lzhtest::Crc16("hello, world\n"));
        EXPECT_EQ(level <= 1 ? h->dosTime : h->unixTime, 0x5A5A1234u);
        EXPECT_EQ(h->nextOffset, archive.size() - 1);
        EXPECT_EQ(coretest::ExtractAt(archive).data, "hello, world\n");
    }
}

TEST(Header, ExtendedHeadersThatMatter) {
    MemberSpec m = lzhtest::Stored("", "data", 2);
    m.directory = std::string("dir\xFFsub\xFF");
    m.utf16Name = u"\u65e5\u672c.txt";
    m.unixMode = 0100640;
    m.extraExtended = {std::string("\x7E\x01\x02\x03", 4), std::string("\x3F"
                                                                       "comment")};
    auto h = Read(lzhtest::Member(m));
    EXPECT_TRUE(h->unicode);
    EXPECT_EQ(Name(*h), "\xe6\x97\xa5\xe6\x9c\xac.txt");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(h->dir), h->dirLength), "dir\xFFsub\xFF");
    EXPECT_TRUE(h->hasUnixMode);
    EXPECT_EQ(h->unixMode, 0100640);
    u8 path[256];
    ASSERT_GT(MakeSafePath(*h, path, sizeof path, '/'), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(path), "dir/sub/\xe6\x97\xa5\xe6\x9c\xac.txt");
}

// Unpaired surrogates become U+FFFD; none reaches the name as raw UTF-8 (ED A0 80 ...).
TEST(Header, UnpairedSurrogatesInUtf16Names) {
    const struct {
        std::u16string units;
        std::string name;
    } cases[] = {
        {{u'a', char16_t(0xD800), char16_t(0xD800), u'b'},
         "a\xEF\xBF\xBD\xEF\xBF\xBD"
         "b"},
        {{char16_t(0xD800), char16_t(0xD83D), char16_t(0xDE00)}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {{char16_t(0xDC00), u'c'},
         "\xEF\xBF\xBD"
         "c"},
        {{u'd', char16_t(0xD800)}, "d\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        MemberSpec m = lzhtest::Stored("", "x", 2);
        m.utf16Name = c.units;
        auto h = Read(lzhtest::Member(m));
        ASSERT_TRUE(h);
        EXPECT_EQ(Name(*h), c.name);
    }
}

TEST(Header, SixtyFourBitSizes) {
    for (int level : {1, 2, 3}) {
        MemberSpec m = lzhtest::Stored("big", "xyz", level);
        m.sizes64 = true;
        std::string archive = lzhtest::Archive({m});
        auto h = Read(archive);
        EXPECT_EQ(h->packedSize, 3u) << level;
        EXPECT_EQ(h->originalSize, 3u) << level;
        EXPECT_EQ(coretest::ExtractAt(archive).data, "xyz") << level;
    }
}

TEST(Header, DamageIsRefused) {
    struct Case {
        int level;
        std::size_t at; // byte to change
        Status expect;
    };
    const Case cases[] = {
        {0, 1, Status::BadChecksum},  {1, 1, Status::BadChecksum},  {0, 10, Status::BadChecksum},
        {2, 28, Status::BadChecksum}, {3, 34, Status::BadChecksum}, {0, 20, Status::BadHeader},
        {3, 0, Status::BadHeader},
    };
    for (const Case& c : cases) {
        std::string b = lzhtest::Member(lzhtest::Stored("n.txt", "abc", c.level));
        b[c.at] = static_cast<char>(b[c.at] ^ 0x47);
        MemorySource src{b};
        Header h;
        EXPECT_EQ(ReadHeader(src.Source(), 0, h), c.expect) << c.level << " at " << c.at;
    }
}

// A level-2 chain whose next size runs past the header's own size, with a header CRC, is a
// broken header even where the file ends first: not an archive cut short.
TEST(Header, ChainPastItsSizeIsBroken) {
    std::string b = lzhtest::Member(lzhtest::Stored("AFTER.DAT", "abc", 2));
    ASSERT_EQ(static_cast<unsigned char>(b[26]), 0x00u); // the header CRC comes first
    b[30] = static_cast<char>(b[30] ^ 0x20);             // high byte of the next size
    MemorySource src{b};
    Header h;
    EXPECT_EQ(ReadHeader(src.Source(), 0, h), Status::BadHeader);
}

TEST(Header, EveryTruncationFailsCleanly) {
    for (int level : {0, 1, 2, 3}) {
        MemberSpec m = lzhtest::Stored("folder\\name.txt", "abcdef", level);
        m.directory = level ? "d\xFF" : "";
        std::string full = lzhtest::Member(m);
        std::size_t headerSize = full.size() - 6;
        for (std::size_t n = 1; n < headerSize; ++n) {
            MemorySource src{full.substr(0, n)};
            Header h;
            Status s = ReadHeader(src.Source(), 0, h);
            EXPECT_NE(s, Status::Ok) << level << " " << n;
        }
    }
}

TEST(Header, EndOfArchiveWithOrWithoutTheZeroByte) {
    std::string one = lzhtest::Member(lzhtest::Stored("a", "1", 1));
    for (const std::string& tail :
         {std::string(), std::string(1, '\0'), std::string("\0junk after the end", 19),
          std::string(300, '\0')}) {
        int members = 0;
        EXPECT_EQ(coretest::CheckAll(one + one + tail, &members), Status::Ok);
        EXPECT_EQ(members, 2);
    }
}

TEST(SafePath, NamesAreMadeSafe) {
    struct Case {
        const char* name;
        const char* dir;
        const char* expect; // nullptr: nothing left
    };
    const Case cases[] = {
        {"a.txt", "", "a.txt"},
        {"..\\..\\etc\\passwd", "", "etc/passwd"},
        {"\\abs\\x", "", "abs/x"},
        {"/root/x", "", "root/x"},
        {"C:\\win\\x", "", "win/x"},
        {"x", "..\xFF..\xFFup\xFF", "up/x"},
        {"a\x01"
         "b\x7F",
         "", "a_b_"},
        {"\x95\x5C.txt", "", "\x95\x5C.txt"}, // CP932 with 0x5C as its second byte
        // A lead byte before "/" is no pair: it becomes "_" and the ".." after it still goes.
        {"\x81/..\x81/../up", "", "_/.._/up"},
        {"x", "\x81\xFF..\xFF", "_/x"},
        {"a\x81", "", "a_"},
        {"..", "", nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        Header h{};
        h.nameLength = static_cast<u16>(std::string(c.name).size());
        std::copy(c.name, c.name + h.nameLength, h.name);
        h.dirLength = static_cast<u16>(std::string(c.dir).size());
        std::copy(c.dir, c.dir + h.dirLength, h.dir);
        u8 out[64];
        i32 n = MakeSafePath(h, out, sizeof out, '/');
        if (!c.expect) {
            EXPECT_EQ(n, -1) << c.name;
        } else {
            ASSERT_GT(n, 0) << c.name;
            EXPECT_STREQ(reinterpret_cast<char*>(out), c.expect);
        }
    }
}
