#include "CoreTestSupport.h"
#include "LzhBuilder.h"

#include <gtest/gtest.h>

using namespace unlha::core;

namespace {

u64 Find(const std::string& bytes, Status expect = Status::Ok) {
    coretest::MemorySource src{bytes};
    Header h;
    u8 buf[300];
    u64 at = ~0ull;
    EXPECT_EQ(FindArchive(src.Source(), 0, bytes.size(), bytes.size(), buf, sizeof buf, at, h),
              expect);
    return at;
}

} // namespace

TEST(Finder, PlainAndEmbeddedArchives) {
    std::string archive = lzhtest::Archive(
        {lzhtest::Stored("a.txt", "alpha", 1), lzhtest::Stored("b.txt", "beta", 1)});
    // A stub with text that looks like method ids, and a near-header whose checksum is wrong.
    std::string decoy = lzhtest::Member(lzhtest::Stored("x", "y", 0));
    decoy[1] = static_cast<char>(decoy[1] + 1);
    std::string stub = "MZ\x90" + std::string(700, '\x11') + "-lhd-" + "..-lh5-...." + decoy +
                       std::string(555, '\0');
    const struct {
        std::string prefix;
    } cases[] = {{""}, {stub}, {"HU" + std::string(2000, 'x')}, {std::string(70000, '\xE9')}};
    for (const auto& c : cases) {
        std::string file = c.prefix + archive;
        EXPECT_EQ(Find(file), c.prefix.size());
        int members = 0;
        EXPECT_EQ(coretest::CheckAll(file, &members), Status::Ok);
        EXPECT_EQ(members, 2);
    }
}

TEST(Finder, NoArchive) {
    Find("MZ" + std::string(5000, 'a') + "-lhd-" + std::string(100, 'b'), Status::End);
    Find("", Status::End);
    Find("-lh5-", Status::End);
}
