#include "CoreTestSupport.h"
#include "Encoders.h"
#include "LzhBuilder.h"
#include "support/TestHome.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

using namespace unlha::core;

namespace {

struct LhMethod {
    const char* id;
    int positionCodes;
    int positionBits;
};
const LhMethod kMethods[] = {{"-lh5-", 14, 4}, {"-lh6-", 16, 5}, {"-lh7-", 17, 5}};

// Skewed literals, lengths and distances: rare symbols get codes of up to 16 bits, and every
// position code and number of extra bits occurs, with matches that overlap themselves and
// matches that reach before the start.
std::vector<lzhtest::LhCode> RandomCodes(int count, int positionCodes, unsigned seed) {
    std::mt19937 rng(seed);
    std::exponential_distribution<double> literal(1 / 12.0), length(1 / 6.0), position(1 / 1.5);
    std::vector<lzhtest::LhCode> codes;
    for (int i = 0; i < count; ++i) {
        if (rng() % 5 < 3) {
            codes.push_back({static_cast<int>(literal(rng)) & 255, 0, 0});
            continue;
        }
        int len = rng() % 97 == 0 ? 256 : 3 + std::min(253, static_cast<int>(length(rng)));
        int p = std::min(positionCodes - 1, static_cast<int>(position(rng)));
        if (rng() % 400 == 0)
            p = positionCodes - 1 - static_cast<int>(rng() % 3);
        unsigned distance = p < 2 ? p + 1 : (1u << (p - 1)) + 1 + rng() % (1u << (p - 1));
        codes.push_back({0, len, distance});
    }
    return codes;
}

// What the codes decode to: bytes before the start are spaces.
std::string Apply(const std::vector<lzhtest::LhCode>& codes) {
    std::string out;
    for (const auto& c : codes) {
        if (!c.length) {
            out += static_cast<char>(c.literal);
            continue;
        }
        for (int k = 0; k < c.length; ++k) {
            long from = static_cast<long>(out.size()) - static_cast<long>(c.distance);
            out += from < 0 ? ' ' : out[static_cast<std::size_t>(from)];
        }
    }
    return out;
}

std::string Archive(const LhMethod& m, const std::string& data, const std::string& packed) {
    lzhtest::MemberSpec member = lzhtest::Stored("codes.bin", data, 1);
    member.method = m.id;
    member.packed = packed;
    return lzhtest::Archive({member});
}

} // namespace

// Codes of every length and blocks from 1 code to thousands, through the method's own window
// (code by code), windows with room to spare (the host's inner loop) and input buffers from
// the smallest up.
TEST(StaticHuffman, FittedCodesOfEveryLength) {
    const struct {
        int codes;
        int blockCodes;
    } shapes[] = {{60000, 4000}, {3000, 1}, {3000, 2}, {3000, 3}, {20000, 65535}};
    for (const LhMethod& m : kMethods) {
        const u32 reach = 1u << (m.positionCodes - 1);
        for (const auto& shape : shapes) {
            auto codes = RandomCodes(shape.codes, m.positionCodes, shape.blockCodes);
            const std::string data = Apply(codes);
            const std::string archive =
                Archive(m, data,
                        lzhtest::EncodeStaticHuffmanCodes(codes, m.positionCodes, m.positionBits,
                                                          shape.blockCodes));
            for (u32 window : {reach, 2 * reach, 262144u}) {
                for (u32 buffer : {64u, 65536u}) {
                    SCOPED_TRACE(testing::Message()
                                 << m.id << " blocks of " << shape.blockCodes << ", window "
                                 << window << ", buffer " << buffer);
                    auto out = coretest::ExtractAt(archive, 0, window, buffer);
                    EXPECT_EQ(out.status, Status::Ok);
                    EXPECT_TRUE(out.data == data) << out.data.size() << " of " << data.size();
                }
            }
        }
    }
}

// The same streams as lhasa reads them: the fitted encoder writes the format, not a private
// variant of it.
TEST(StaticHuffman, LhasaReadsTheFittedCodes) {
    const auto dir = vbtest::ProcessRoot() / "fitted";
    std::filesystem::create_directories(dir);
    for (const LhMethod& m : kMethods) {
        for (int blockCodes : {1, 4000}) {
            SCOPED_TRACE(testing::Message() << m.id << " blocks of " << blockCodes);
            auto codes = RandomCodes(8000, m.positionCodes, 7);
            const std::string data = Apply(codes);
            const std::string file = (dir / (std::string(m.id + 1, 3) + ".lzh")).string();
            lzhtest::WriteFile(
                file, Archive(m, data,
                              lzhtest::EncodeStaticHuffmanCodes(codes, m.positionCodes,
                                                                m.positionBits, blockCodes)));
            std::string printed;
            EXPECT_EQ(coretest::Run("lhasa pq '" + file + "' 2>&1", &printed), 0);
            EXPECT_TRUE(printed == data) << "lhasa printed " << printed.size() << " bytes";
        }
    }
}
