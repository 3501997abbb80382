#pragma once

#include "unlha/core/Config.h"
#include "unlha/core/Types.h"

namespace unlha::core {

// CRC-16 as LZH archives use it: polynomial 0x8005 reflected (0xA001), start 0, no final XOR.
struct Crc16Tables {
    u16 t[kCrcSlices][256];
};
extern const Crc16Tables kCrc16Tables;

u16 Crc16Update(u16 crc, const u8* data, usize length);

inline u16 Crc16Byte(u16 crc, u8 b) {
    return static_cast<u16>((crc >> 8) ^ kCrc16Tables.t[0][(crc ^ b) & 0xFF]);
}

} // namespace unlha::core
