// The core with 32-bit sizes, as the stubs build it: members that do not fit are refused.
#include "LzhBuilder.h"
#include "QuirkHeaders.h"
#include "unlha/core/Lzh.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace unlha::core;
using lzhtest::MemberSpec;

static_assert(sizeof(fsize) == 4);

// `bytes` seen at file offset `base`.
struct PlacedSource {
    std::string bytes;
    fsize base = 0;
    Source AsSource() { return {this, &ReadAt}; }
    static i32 ReadAt(void* self, fsize offset, u8* buffer, u32 count) {
        auto* s = static_cast<PlacedSource*>(self);
        if (offset < s->base || offset - s->base >= s->bytes.size())
            return 0;
        fsize at = offset - s->base;
        u32 n = static_cast<u32>(s->bytes.size() - at);
        if (n > count)
            n = count;
        for (u32 i = 0; i < n; ++i)
            buffer[i] = static_cast<u8>(s->bytes[at + i]);
        return static_cast<i32>(n);
    }
};

TEST(SmallHeader, MembersBeyondFourGigabytesAreRefused) {
    struct Case {
        const char* what;
        int level;
        bool sizes64;
        unsigned long long originalSize;
        int tail; // >= 0: the member ends this many bytes before 4 GiB; -1: at offset 0
        Status expect;
    };
    const Case cases[] = {
        {"64-bit sizes that fit", 2, true, 3, -1, Status::Ok},
        {"64-bit sizes that fit, level 1", 1, true, 3, -1, Status::Ok},
        {"64-bit sizes that fit, level 3", 3, true, 3, -1, Status::Ok},
        {"original size of 5 GiB", 2, true, 5ull << 30, -1, Status::BadHeader},
        {"original size of 4 GiB, level 1", 1, true, 1ull << 32, -1, Status::BadHeader},
        {"original size of 4 GiB, level 3", 3, true, 1ull << 32, -1, Status::BadHeader},
        {"largest 32-bit size", 2, true, 0xFFFFFFFFull, -1, Status::Ok},
        {"next header at the last offset", 2, false, 3, 1, Status::Ok},
        {"next header at 4 GiB", 2, false, 3, 0, Status::BadHeader},
        {"next header at 4 GiB, level 1", 1, false, 3, 0, Status::BadHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemberSpec m = lzhtest::Stored("big", "xyz", c.level);
        m.sizes64 = c.sizes64;
        m.originalSize = c.originalSize;
        PlacedSource source{lzhtest::Member(m), 0};
        if (c.tail >= 0)
            source.base = static_cast<fsize>((1ull << 32) - source.bytes.size() - c.tail);
        Header h;
        const Status s = ReadHeader(source.AsSource(), source.base, h);
        EXPECT_EQ(s, c.expect);
        if (s == Status::Ok) {
            EXPECT_EQ(h.packedSize, 3u);
            EXPECT_EQ(h.originalSize, static_cast<fsize>(c.originalSize));
            EXPECT_EQ(h.nextOffset, source.base + static_cast<fsize>(source.bytes.size()));
        }
    }
}

TEST(SmallHeader, StoredMemberExtracts) {
    const std::string archive = lzhtest::Archive({lzhtest::Stored("a.txt", "hello", 2)});
    PlacedSource source{archive, 0};
    Header h;
    ASSERT_EQ(ReadHeader(source.AsSource(), 0, h), Status::Ok);
    std::string out;
    u8 window[4096], buffer[256];
    Sink sink{&out, [](void* ctx, const u8* d, u32 n) {
                  static_cast<std::string*>(ctx)->append(reinterpret_cast<const char*>(d), n);
                  return true;
              }};
    PlainWindow w(window, sizeof window, sink);
    static DecoderTables tables;
    EXPECT_EQ(ExtractMember(h, source.AsSource(), buffer, sizeof buffer, tables, w), Status::Ok);
    EXPECT_EQ(out, "hello");
}

TEST(SmallHeader, QuirkHeadersReadNearTheTop) {
    // The OS-9 chain that runs past its declared size, and LHMelt's long CRC header, in a member
    // that ends just below 4 GiB.
    for (const lzhtest::RawMember& m :
         {lzhtest::Os9Member("os9.txt", "abc"), lzhtest::LhMeltMember("melt.txt", "abc"),
          lzhtest::WindowsMember(3, {lzhtest::Ext(0x01, "w.txt")}, "abc")}) {
        PlacedSource source{lzhtest::Write(m), 0};
        for (fsize base : {fsize(0), static_cast<fsize>((1ull << 32) - source.bytes.size() - 1)}) {
            source.base = base;
            Header h;
            ASSERT_EQ(ReadHeader(source.AsSource(), base, h), Status::Ok) << m.osId;
            EXPECT_EQ(h.dataOffset, base + static_cast<fsize>(source.bytes.size() - 3));
            EXPECT_EQ(h.nextOffset, base + static_cast<fsize>(source.bytes.size()));
        }
    }
}

} // namespace

// The other tools' methods with the stubs' 16-bit table entries and a window of 64 KiB.
TEST(SmallHeader, OtherToolsMethodsExtract) {
    struct Case {
        const char* file;
        u32 size;
        u16 crc;
    };
    for (const Case& c : {Case{"pm1.pma", 25284, 0xE582}, Case{"pm2.pma", 18176, 0x83CD},
                          Case{"lk7.lzh", 18092, 0xA33A}}) {
        SCOPED_TRACE(c.file);
        PlacedSource source{lzhtest::ReadFile(std::string(std::getenv("VB_SOURCE_DIR")) +
                                              "/tests/unlha_core/other-methods/" + c.file),
                            0};
        Header h;
        ASSERT_EQ(ReadHeader(source.AsSource(), 0, h), Status::Ok);
        u32 size = 0;
        Sink sink{&size, [](void* ctx, const u8*, u32 n) {
                      *static_cast<u32*>(ctx) += n;
                      return true;
                  }};
        static u8 window[65536];
        u8 buffer[256];
        PlainWindow w(window, sizeof window, sink);
        static DecoderTables tables;
        EXPECT_EQ(ExtractMember(h, source.AsSource(), buffer, sizeof buffer, tables, w),
                  Status::Ok);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(w.Crc(), c.crc);
    }
}
