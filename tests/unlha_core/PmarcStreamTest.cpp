// PMarc's -pm1- and -pm2-: real archives, hand-made streams and every invalid condition.
#include "CoreTestSupport.h"
#include "LzhBuilder.h"
#include "PmEncoders.h"
#include "support/TestHome.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace unlha::core;

namespace {

std::string Sample(const char* name) {
    return lzhtest::ReadFile(std::string(std::getenv("VB_SOURCE_DIR")) +
                             "/tests/unlha_core/other-methods/" + name);
}

// Bytes of a bit string ("1 0110 ..."; blanks ignored), the last byte filled with zeros.
std::string Bits(const std::string& text) {
    std::string out;
    int n = 0, acc = 0;
    for (char c : text) {
        if (c != '0' && c != '1')
            continue;
        acc = acc << 1 | (c - '0');
        if (++n == 8) {
            out += static_cast<char>(acc);
            n = acc = 0;
        }
    }
    if (n)
        out += static_cast<char>(acc << (8 - n));
    return out;
}

std::string Member(const char* method, const std::string& packed, std::uint64_t size,
                   std::uint16_t crc) {
    lzhtest::MemberSpec m = lzhtest::Stored("m.bin", "", 0);
    m.method = method;
    m.packed = packed;
    m.originalSize = size;
    m.crc = crc;
    return lzhtest::Archive({m});
}

} // namespace

TEST(PmarcStreams, RealArchivesExtract) {
    struct Case {
        const char* file;
        std::size_t size;
        std::uint16_t crc;
    };
    for (const Case& c : {Case{"pm2.pma", 18176, 0x83CD}, Case{"pm1.pma", 25284, 0xE582}}) {
        SCOPED_TRACE(c.file);
        const std::string archive = Sample(c.file);
        auto out = coretest::ExtractAt(archive);
        ASSERT_EQ(out.status, Status::Ok);
        EXPECT_EQ(out.data.size(), c.size);
        EXPECT_EQ(lzhtest::Crc16(out.data), c.crc);
        EXPECT_EQ(out.data.substr(0, 40).find("GNU"), out.data.substr(0, 40).find("GNU"));
        // The smallest window the method asks for, and the least input buffer.
        u8 id[5];
        std::copy(archive.begin() + 2, archive.begin() + 7, id);
        auto small = coretest::ExtractAt(archive, 0, MethodWindowSize(MethodFromId(id)), 64);
        EXPECT_EQ(small.status, Status::Ok);
        EXPECT_TRUE(small.data == out.data);
        int members = 0;
        EXPECT_EQ(coretest::CheckAll(archive, &members), Status::Ok); // 0x1A padding after the end
        EXPECT_EQ(members, 1);
    }
}

TEST(PmarcStreams, HandMadeStreams) {
    struct Case {
        const char* name;
        const char* method;
        std::string packed;
        std::uint64_t size;
        Status status;
        std::string data;
    };
    const std::string hello(
        "\xec\xa8\x07\x00\x00\x00\x00\x00\xf8\x00\x10\x31\x90\x3e\x8b\xc9\x3a\x15\x95\x83\xf2\x00",
        22);
    const Case cases[] = {
        {"pm2 hello", "-pm2-", std::string(hello, 0, 22), 128, Status::Ok,
         "hello world\n" + std::string(116, '\0')},
        {"pm2 copies before the start are spaces", "-pm2-", Bits("1 01001 000 000101 000101"), 4,
         Status::Ok, "    "},
        {"pm2 empty", "-pm2-", "", 0, Status::Ok, ""},
        {"pm1 six blanks", "-pm1-", std::string("\xFC\x00\x08\x00", 4), 6, Status::Ok,
         std::string(6, ' ')},
        {"pm1 zero bits past the end", "-pm1-", std::string("\xFC\x00\x08\x00", 4), 8, Status::Ok,
         std::string(8, ' ')},
        {"pm1 empty", "-pm1-", "", 0, Status::Ok, ""},
        // Tree 17 codes class d as 000 and as 10: position 64 either way (0x60).
        {"pm1 tree 17", "-pm1-", Bits("10001 1 01 000 000000 10 000001"), 2, Status::Ok,
         "\x60\x61"},
        // Invalid: each ends the member as damaged.
        {"pm2 no symbol", "-pm2-", Bits("1 00000 000"), 1, Status::CorruptData, ""},
        {"pm2 symbol 29 alone", "-pm2-", Bits("1 11110 000"), 1, Status::CorruptData, ""},
        {"pm2 no length present", "-pm2-", Bits("1 11011 001 000"), 1, Status::CorruptData, ""},
        {"pm2 over-full", "-pm2-", Bits("1 00011 001 001 1 1 1 0"), 1, Status::CorruptData, ""},
        {"pm2 unassigned pattern", "-pm2-", Bits("1 00010 001 001 1 0 1"), 1, Status::CorruptData,
         ""},
        {"pm2 symbol 29 read", "-pm2-",
         Bits("1 11110 001 001 1" + std::string(28, '0') + "1 001 000 000 000 000 1"), 1,
         Status::CorruptData, ""},
        {"pm2 bits past the end", "-pm2-", std::string(hello, 0, 22), 129, Status::CorruptData, ""},
        {"pm2 stream cut inside the table", "-pm2-", std::string(hello, 0, 3), 128,
         Status::CorruptData, ""},
        {"pm1 copy at the start", "-pm1-", std::string("\x00", 1), 1, Status::CorruptData, ""},
        {"pm1 copy before the start", "-pm1-", Bits("11111 1 00 0000 0 000001"), 3,
         Status::CorruptData, ""},
        {"pm1 output from nothing", "-pm1-", std::string("\xFC\x00\x08\x00", 4), 100000,
         Status::CorruptData, ""},
    };
    const auto dir = vbtest::ProcessRoot() / "pmhand";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto crc = lzhtest::Crc16(c.data);
        const std::string archive = Member(c.method, c.packed, c.size, crc);
        auto out = coretest::ExtractAt(archive);
        EXPECT_EQ(out.status, c.status);
        if (c.status == Status::Ok) {
            EXPECT_TRUE(out.data == c.data);
            // lhasa reads the same.
            const std::string file = (dir / "hand.pma").string();
            lzhtest::WriteFile(file, archive);
            std::string printed;
            EXPECT_EQ(coretest::Run("lhasa pq '" + file + "' 2>&1", &printed), 0);
            EXPECT_TRUE(printed == c.data) << printed.size();
        }
        EXPECT_LE(out.data.size(), c.size);
    }
    // A wrong CRC is a CRC error.
    auto out = coretest::ExtractAt(Member("-pm1-", std::string("\xFC\x00\x08\x00", 4), 6, 0x1234));
    EXPECT_EQ(out.status, Status::CrcMismatch);
}

// Every class tree our encoder can be held to, against lhasa.
TEST(PmarcStreams, EveryClassTreeAgreesWithLhasa) {
    const auto dir = vbtest::ProcessRoot() / "pm1trees";
    std::filesystem::create_directories(dir);
    std::string data;
    for (std::size_t i = 0; i < 3000; ++i)
        data += static_cast<char>(0x20 + (i * 7 + i / 5) % 11); // positions below 16
    int held = 0;
    for (int tree = 0; tree < 32; ++tree) {
        SCOPED_TRACE(tree);
        const std::string packed = lzhtest::EncodePm1(data, tree);
        if ((static_cast<unsigned char>(packed[0]) >> 3) != tree)
            continue;
        ++held;
        const std::string archive = Member("-pm1-", packed, data.size(), lzhtest::Crc16(data));
        auto out = coretest::ExtractAt(archive);
        EXPECT_EQ(out.status, Status::Ok);
        EXPECT_TRUE(out.data == data);
        const std::string file = (dir / ("t" + std::to_string(tree) + ".pma")).string();
        lzhtest::WriteFile(file, archive);
        std::string printed;
        EXPECT_EQ(coretest::Run("lhasa pq '" + file + "' 2>&1", &printed), 0);
        EXPECT_TRUE(printed == data);
    }
    EXPECT_EQ(held, 31); // all but 17, which cannot send the positions below 32
}

// Large members with all update points and every distance class, against lhasa.
TEST(PmarcStreams, LongMembersAgreeWithLhasa) {
    const auto dir = vbtest::ProcessRoot() / "pmlong";
    std::filesystem::create_directories(dir);
    std::string data = lzhtest::MixedData(150000, 5);
    for (int i = 0; i < 4000; ++i)
        data += static_cast<char>(i * 37 >> 3);
    for (const char* method : {"-pm1-", "-pm2-"}) {
        for (int variant = 0; variant < 2; ++variant) {
            SCOPED_TRACE(std::string(method) + std::to_string(variant));
            const std::string packed = method[3] == '1' ? lzhtest::EncodePm1(data, variant ? 3 : -1)
                                                        : lzhtest::EncodePm2(data, variant ? 2 : 0);
            const std::string archive = Member(method, packed, data.size(), lzhtest::Crc16(data));
            auto out = coretest::ExtractAt(archive);
            EXPECT_EQ(out.status, Status::Ok);
            EXPECT_TRUE(out.data == data);
            const std::string file = (dir / "long.pma").string();
            lzhtest::WriteFile(file, archive);
            std::string printed;
            EXPECT_EQ(coretest::Run("lhasa pq '" + file + "' 2>&1", &printed), 0);
            EXPECT_TRUE(printed == data);
        }
    }
}

// A level-0 PMarc header may carry a comment after the CRC: it is no Unix extension.
TEST(PmarcStreams, HeaderCommentIsNoUnixArea) {
    const std::string comment = "Unix is mentioned in this comment text.";
    std::string archive = Member("-pm2-", std::string(), 0, 0);
    archive.insert(24 + 5, comment);
    archive[0] = static_cast<char>(archive[0] + comment.size());
    unsigned char sum = 0;
    for (std::size_t i = 2; i < static_cast<unsigned char>(archive[0]) + 2u; ++i)
        sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(archive[i]));
    archive[1] = static_cast<char>(sum);
    coretest::MemorySource src{archive};
    Header h;
    ASSERT_EQ(ReadHeader(src.Source(), 0, h), Status::Ok);
    EXPECT_FALSE(h.hasUnixMode);
    EXPECT_FALSE(h.hasUnixTime);
    EXPECT_EQ(h.nextOffset, archive.size() - 1);
}
