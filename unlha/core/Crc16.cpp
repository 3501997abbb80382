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

#if defined(__x86_64__) && !defined(UNLHA_SMALL)
namespace {

// Carry-less multiplication (PCLMULQDQ), four 16-byte lanes at a time. Folding a lane by
// {a, b} (lo * a ^ hi * b) gives 16 bytes with the same effect on the CRC as the lane has
// 64 (or 16) bytes earlier; the constants were solved for this CRC and its bit order.
using Lane = long long __attribute__((vector_size(16)));
constexpr Lane kFold64 = {static_cast<long long>(0xc450000000000000ull),
                          static_cast<long long>(0x8101000000000000ull)};
constexpr Lane kFold16 = {static_cast<long long>(0xccd0000000000000ull),
                          static_cast<long long>(0xc100000000000000ull)};

__attribute__((target("pclmul,sse2"))) Lane Fold(Lane x, Lane k) {
    return __builtin_ia32_pclmulqdq128(x, k, 0x00) ^ __builtin_ia32_pclmulqdq128(x, k, 0x11);
}

Lane Load(const u8* p) {
    Lane v;
    __builtin_memcpy(&v, p, 16);
    return v;
}

// The CRC after the first length & ~15 bytes (length >= 64); moves data and length past them.
__attribute__((target("pclmul,sse2"))) u16 FoldCrc(u16 crc, const u8*& data, usize& length) {
    Lane x0 = Load(data), x1 = Load(data + 16), x2 = Load(data + 32), x3 = Load(data + 48);
    x0[0] ^= crc;
    data += 64;
    length -= 64;
    for (; length >= 64; data += 64, length -= 64) {
        x0 = Fold(x0, kFold64) ^ Load(data);
        x1 = Fold(x1, kFold64) ^ Load(data + 16);
        x2 = Fold(x2, kFold64) ^ Load(data + 32);
        x3 = Fold(x3, kFold64) ^ Load(data + 48);
    }
    x1 ^= Fold(x0, kFold16);
    x2 ^= Fold(x1, kFold16);
    x3 ^= Fold(x2, kFold16);
    for (; length >= 16; data += 16, length -= 16)
        x3 = Fold(x3, kFold16) ^ Load(data);
    u8 last[16];
    __builtin_memcpy(last, &x3, 16);
    u16 r = 0;
    for (u8 b : last)
        r = Crc16Byte(r, b);
    return r;
}

} // namespace
#endif

u16 Crc16Update(u16 crc, const u8* data, usize length) {
    const auto& t = kCrc16Tables.t;
#if defined(__x86_64__) && !defined(UNLHA_SMALL)
    if (length >= 64 && __builtin_cpu_supports("pclmul"))
        crc = FoldCrc(crc, data, length);
#endif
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
