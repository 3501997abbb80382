// Long names and folders: read up to Header::kNameMax, beyond it refused for that member only.
#include "CoreTestSupport.h"
#include "LzhBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace unlha::core;

// Folders of 78 characters, each with its 0xFF, cut to `size` bytes in all.
std::string Folders(std::size_t size) {
    std::string out;
    while (out.size() < size)
        out += std::string(78, char('a' + out.size() % 26)) + '\xFF';
    out.resize(size - 1);
    return out + '\xFF';
}

TEST(LongPath, ReadUpToTheLimitAndRefusedPerMemberBeyond) {
    struct Case {
        int level;
        std::size_t folder;
    };
    const Case cases[] = {{1, 553},   {2, 553},   {3, 553},   {1, 4096}, {2, 4096},
                          {3, 4096},  {1, 4097},  {2, 4097},  {3, 4097}, {1, 65000},
                          {2, 65000}, {3, 65000}, {3, 200000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", folder " << c.folder);
        auto first = lzhtest::Stored("a.txt", "first", c.level);
        first.directory = Folders(c.folder);
        auto dir = lzhtest::Stored("", "", c.level);
        dir.method = "-lhd-";
        dir.directory = first.directory;
        coretest::MemorySource m{
            lzhtest::Archive({first, dir, lzhtest::Stored("b.txt", "second", c.level)})};
        auto h = std::make_unique<Header>();
        fsize at = 0;
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(ReadHeader(m.Source(), at, *h), Status::Ok);
            const bool tooLong = c.folder > Header::kNameMax;
            EXPECT_EQ(h->pathTooLong, tooLong);
            EXPECT_EQ(h->dirLength, tooLong ? 0 : c.folder);
            EXPECT_EQ(h->nameLength, tooLong || i ? 0 : 5);
            at = h->nextOffset;
        }
        ASSERT_EQ(ReadHeader(m.Source(), at, *h), Status::Ok);
        EXPECT_FALSE(h->pathTooLong);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(h->name), h->nameLength), "b.txt");
        EXPECT_EQ(coretest::CheckAll(m.bytes), Status::Ok);
    }
}

TEST(LongPath, Utf16NamesCountAsUtf8) {
    // 1366 units of U+3042 take 4098 bytes in UTF-8; 1365 take 4095.
    for (std::size_t units : {1365, 1366}) {
        auto m = lzhtest::Stored("", "x");
        m.utf16Name = std::u16string(units, u'\u3042');
        coretest::MemorySource src{lzhtest::Archive({m, lzhtest::Stored("b.txt", "")})};
        auto h = std::make_unique<Header>();
        ASSERT_EQ(ReadHeader(src.Source(), 0, *h), Status::Ok);
        EXPECT_EQ(h->pathTooLong, units == 1366);
        EXPECT_EQ(h->nameLength, units == 1366 ? 0 : 4095);
        EXPECT_EQ(ReadHeader(src.Source(), h->nextOffset, *h), Status::Ok);
    }
}

} // namespace
