#include "unlha/core/Crc16.h"

#include <gtest/gtest.h>
#include <string>

using namespace unlha::core;

TEST(Crc16, CheckValue) {
    const std::string s = "123456789";
    EXPECT_EQ(Crc16Update(0, reinterpret_cast<const u8*>(s.data()), s.size()), 0xBB3D);
}

TEST(Crc16, FastPathMatchesBytewise) {
    std::string data;
    for (int i = 0; i < 1000; ++i)
        data += static_cast<char>((i * 7919) ^ (i >> 3));
    // Lengths about each step of the fast paths (16 and 64 bytes), from two start values.
    for (u16 start : {0, 0xA5C3}) {
        for (std::size_t len : {0u, 1u, 3u, 4u, 5u, 15u, 16u, 17u, 63u, 64u, 65u, 80u, 127u, 128u,
                                129u, 999u, 1000u}) {
            u16 slow = start;
            for (std::size_t i = 0; i < len; ++i)
                slow = Crc16Byte(slow, static_cast<u8>(data[i]));
            EXPECT_EQ(Crc16Update(start, reinterpret_cast<const u8*>(data.data()), len), slow)
                << len << " from " << start;
        }
    }
}
