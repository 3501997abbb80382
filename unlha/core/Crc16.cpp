#include "unlha/core/Crc16.h"

namespace unlha::core {
namespace {

constexpr Crc16Tables MakeTables() {
    Crc16Tables r{};
    for (u32 i = 0; i < 256; ++i) {
        u32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xA001 : c >> 1;
        r.t[0][i] = static_cast<u16>(c);
    }
    for (u32 s = 1; s < kCrcSlices; ++s)
        for (u32 i = 0; i < 256; ++i) {
            u16 prev = r.t[s - 1][i];
            r.t[s][i] = static_cast<u16>((prev >> 8) ^ r.t[0][prev & 0xFF]);
        }
    return r;
}

} // namespace

constinit const Crc16Tables kCrc16Tables = MakeTables();

u16 Crc16Update(u16 crc, const u8* data, usize length) {
    const auto& t = kCrc16Tables.t;
    // kCrcSlices bytes a step: table s gives a byte's effect s bytes before the end.
    if constexpr (kCrcSlices > 1) {
        constexpr u32 last = kCrcSlices - 1;
        while (length >= kCrcSlices) {
            u32 x = crc ^ (data[0] | (u32(data[1]) << 8));
            u32 r = t[last][x & 0xFF] ^ t[last - 1][x >> 8];
            for (u32 k = 2; k < kCrcSlices; ++k)
                r ^= t[last - k][data[k]];
            crc = static_cast<u16>(r);
            data += kCrcSlices;
            length -= kCrcSlices;
        }
    }
    while (length--)
        crc = static_cast<u16>((crc >> 8) ^ t[0][(crc ^ *data++) & 0xFF]);
    return crc;
}

} // namespace unlha::core
