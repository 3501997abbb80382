#include "CoreTestSupport.h"
#include "LzhBuilder.h"
#include "PmarcSfx.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <vector>

using namespace unlha::core;

namespace {

struct Located {
    Status status;
    u64 at;
};

Located Locate(const std::string& file) {
    coretest::MemorySource src{file};
    std::vector<u8> buffer(4096);
    Header h;
    u64 at = ~0ull;
    Status s = LocateArchive(src.Source(), file.size(), buffer.data(), buffer.size(), at, h);
    return {s, at};
}

std::string Members(int level, int count = 4) {
    std::vector<lzhtest::MemberSpec> m;
    for (int i = 0; i < count; ++i)
        m.push_back(lzhtest::Stored("m" + std::to_string(i), "data " + std::to_string(i), level));
    return lzhtest::Archive(m);
}

} // namespace

TEST(Locate, FirstHeaderDecidesForAPlainArchive) {
    std::string level0 = Members(0), level2 = Members(2);
    std::string sum = level0;
    sum[1] = static_cast<char>(sum[1] + 1);
    std::string crc = level2;
    crc[28] = static_cast<char>(crc[28] ^ 0x20);
    std::string levelByte = level0;
    levelByte[20] = 3; // a level-3 reading of a level-0 header: its word size is wrong
    auto odd = lzhtest::Stored("odd", "x", 1);
    odd.method = "-zz9-";
    const struct {
        const char* what;
        std::string bytes;
        Status status;
    } cases[] = {
        {"level 0", level0, Status::Ok},
        {"level 2", level2, Status::Ok},
        {"checksum", sum, Status::BadChecksum},
        {"header CRC", crc, Status::BadChecksum},
        {"impossible field", levelByte, Status::BadHeader},
        {"no such level", level0.substr(0, 20) + '\x09' + level0.substr(21), Status::BadHeader},
        {"size 0", std::string("\0\0-lh5-", 7) + std::string(40, '\0'), Status::BadHeader},
        {"cut in the header", level2.substr(0, 20), Status::Truncated},
        {"cut in the data",
         lzhtest::Member(lzhtest::Stored("big", std::string(900, 'b'), 1)).substr(0, 200),
         Status::Truncated},
        {"unknown method", lzhtest::Archive({odd}), Status::Ok},
    };
    for (const auto& c : cases) {
        Located l = Locate(c.bytes);
        EXPECT_EQ(l.status, c.status) << c.what;
        if (c.status == Status::Ok) {
            EXPECT_EQ(l.at, 0u) << c.what;
        }
    }
}

TEST(Locate, AfterAStubTheArchiveThatRunsToTheEnd) {
    const std::string inner = Members(0, 2), outer = Members(1, 3);
    const std::string stub = "MZ" + std::string(300, '\x90') + inner + std::string(100, '\x90');
    const std::size_t innerAt = 302, outerAt = stub.size();
    const struct {
        const char* what;
        std::string bytes;
        Status status;
        u64 at;
    } cases[] = {
        {"end byte last", stub + outer, Status::Ok, outerAt},
        {"ends exactly", stub + outer.substr(0, outer.size() - 1), Status::Ok, outerAt},
        {"trailing bytes: the first valid", stub + outer + "SIG", Status::Ok, innerAt},
        {"broken later: the first valid", stub + outer.substr(0, outer.size() - 5), Status::Ok,
         innerAt},
        {"only the one inside", stub, Status::Ok, innerAt},
        {"a lone stub", "MZ" + std::string(3000, 'q') + "-lh5-", Status::End, 0},
        // Each member of the inner archive is a candidate of its own: walked once, not each.
        {"many members inside", "MZ" + Members(0, 3000) + outer, Status::Ok,
         2 + Members(0, 3000).size()},
    };
    for (const auto& c : cases) {
        Located l = Locate(c.bytes);
        EXPECT_EQ(l.status, c.status) << c.what;
        if (c.status == Status::Ok) {
            EXPECT_EQ(l.at, c.at) << c.what;
        }
    }
}

// PMarc's own self-extractor starts with a pseudo-header of the method "-pms-": the archive is
// the first real PMarc header after it.
TEST(Locate, PmarcSelfExtractorPseudoHeader) {
    const std::string archive = lzhtest::ReadFile(std::string(std::getenv("VB_SOURCE_DIR")) +
                                                  "/tests/unlha_core/other-methods/pm2.pma");
    const std::string sfx = lzhtest::PmarcSelfExtractor(archive);
    ASSERT_EQ(sfx.substr(2, 5), "-pms-");
    Located l = Locate(sfx);
    EXPECT_EQ(l.status, Status::Ok);
    EXPECT_EQ(l.at, lzhtest::kPmarcSfxArchiveAt);
    int members = 0;
    EXPECT_EQ(coretest::CheckAll(sfx, &members), Status::Ok);
    EXPECT_EQ(members, 1);
    auto out = coretest::ExtractAt(sfx, l.at);
    EXPECT_EQ(out.status, Status::Ok);
    EXPECT_EQ(lzhtest::Crc16(out.data), 0x83CD);
    // A damaged pseudo-header is no archive's first header either.
    std::string bad = sfx;
    bad[1] = static_cast<char>(bad[1] ^ 1);
    EXPECT_EQ(Locate(bad).at, lzhtest::kPmarcSfxArchiveAt);
}
