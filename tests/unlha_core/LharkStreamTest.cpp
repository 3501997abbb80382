// LHARK's stream, stored under "-lh7-" or "-lk7-".
#include "CoreTestSupport.h"
#include "Encoders.h"
#include "Lk7Encoder.h"
#include "LzhBuilder.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace unlha::core;

namespace {

std::string Sample(const char* name) {
    return lzhtest::ReadFile(std::string(std::getenv("VB_SOURCE_DIR")) +
                             "/tests/unlha_core/other-methods/" + name);
}

} // namespace

TEST(LharkStream, RealArchiveByTheHeaderRule) {
    const std::string archive = Sample("lk7.lzh");
    coretest::MemorySource src{archive};
    Header h;
    ASSERT_EQ(ReadHeader(src.Source(), 0, h), Status::Ok);
    EXPECT_EQ(h.method, Method::Lk7);
    EXPECT_TRUE(SharesLh7Id(h));
    auto out = coretest::ExtractAt(archive);
    ASSERT_EQ(out.status, Status::Ok);
    EXPECT_EQ(out.data.size(), 18092u);
    EXPECT_EQ(lzhtest::Crc16(out.data), 0xA33A);
    EXPECT_EQ(out.data.substr(20, 26), "GNU GENERAL PUBLIC LICENSE");
}

// Long copies and far distances: every length and distance symbol.
TEST(LharkStream, EveryLengthAndDistance) {
    std::string data = lzhtest::MixedData(70000, 9);
    for (int n : {11, 20, 35, 60, 100, 130, 200, 260, 300, 400, 500, 514, 600}) {
        data += data.substr(static_cast<std::size_t>(n) * 97, static_cast<std::size_t>(n));
        data += std::string(static_cast<std::size_t>(n), static_cast<char>(n));
    }
    data += data.substr(1000, 5000); // about 64 KiB back
    lzhtest::MemberSpec m = lzhtest::Stored("k.bin", data, 2);
    m.method = "-lk7-";
    m.packed = lzhtest::EncodeLk7(data, 700);
    auto out = coretest::ExtractAt(lzhtest::Archive({m}), 0, 65536, 64);
    EXPECT_EQ(out.status, Status::Ok);
    EXPECT_TRUE(out.data == data);
    // Cut short: never Ok.
    m.packed.resize(m.packed.size() - 3);
    EXPECT_NE(coretest::ExtractAt(lzhtest::Archive({m})).status, Status::Ok);
}

// Each stream fails when read the other way: what the library's second reading is for.
TEST(LharkStream, WrongReadingFails) {
    const std::string data = lzhtest::MixedData(30000, 4);
    lzhtest::MemberSpec lhark = lzhtest::Stored("k.bin", data, 2);
    lhark.method = "-lh7-";
    lhark.packed = lzhtest::EncodeLk7(data);
    lzhtest::MemberSpec common = lhark;
    common.method = "-lk7-";
    common.packed = lzhtest::EncodeStaticHuffman(data, 16, 17, 5);
    for (const auto& m : {lhark, common}) {
        auto out = coretest::ExtractAt(lzhtest::Archive({m}));
        EXPECT_NE(out.status, Status::Ok) << m.method;
        EXPECT_LE(out.data.size(), data.size());
    }
}
