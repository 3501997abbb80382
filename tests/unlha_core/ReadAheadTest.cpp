#include "CoreTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace unlha::core;

namespace {

// A file in memory that counts the reads that reach it.
struct CountingFile {
    coretest::MemorySource file;
    int reads = 0;
    static i32 ReadAt(void* self, fsize offset, u8* buffer, u32 count) {
        auto* f = static_cast<CountingFile*>(self);
        ++f->reads;
        return coretest::MemorySource::ReadAt(&f->file, offset, buffer, count);
    }
};

} // namespace

TEST(ReadAhead, ServesEveryReadAsTheFileWouldInFewerReads) {
    CountingFile f;
    for (int i = 0; i < 5000; ++i)
        f.file.bytes += static_cast<char>(i * 7 + i / 256);
    u8 cache[256];
    ReadAhead ahead(cache, sizeof cache);
    Source s = ahead.Over({&f, &CountingFile::ReadAt});
    // Small reads forwards, one across the cache's end, a jump back, big reads, and the end.
    const struct {
        fsize offset;
        u32 count;
    } reads[] = {{0, 10},     {10, 22},    {32, 100},  {132, 120}, {250, 20}, {5, 3},
                 {1000, 128}, {1128, 500}, {4990, 10}, {4995, 20}, {5000, 4}, {6000, 4}};
    for (const auto& r : reads) {
        std::vector<u8> got(r.count);
        i32 n = s.Read(r.offset, got.data(), r.count);
        const std::string& bytes = f.file.bytes;
        std::string want = r.offset < bytes.size() ? bytes.substr(r.offset, r.count) : "";
        ASSERT_EQ(n, static_cast<i32>(want.size())) << r.offset;
        EXPECT_EQ(std::string(got.begin(), got.begin() + n), want) << r.offset;
    }
}

TEST(ReadAhead, SmallReadsInsideTheCacheStayInMemory) {
    CountingFile f;
    f.file.bytes = std::string(1000, 'x');
    u8 cache[256];
    ReadAhead ahead(cache, sizeof cache);
    Source s = ahead.Over({&f, &CountingFile::ReadAt});
    u8 b[100];
    ASSERT_EQ(s.Read(100, b, 10), 10);
    ASSERT_EQ(f.reads, 1);
    ASSERT_EQ(s.Read(110, b, 100), 100);
    ASSERT_EQ(s.Read(300, b, 56), 56);
    EXPECT_EQ(f.reads, 1);
    ASSERT_EQ(s.Read(340, b, 20), 20); // past the cache's end: read again
    EXPECT_EQ(f.reads, 2);
}

TEST(ReadAhead, ErrorsPassThrough) {
    u8 cache[64];
    ReadAhead ahead(cache, sizeof cache);
    Source failing{nullptr, [](void*, fsize, u8*, u32) { return -1; }};
    Source s = ahead.Over(failing);
    u8 b[8];
    EXPECT_EQ(s.Read(0, b, 8), -1);
    EXPECT_EQ(s.Read(0, b, 8), -1);
    EXPECT_EQ(ReadExact(s, 0, b, 8), Status::ReadError);
}
