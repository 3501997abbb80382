#pragma once

#include "unlha/core/Types.h"

namespace unlha::core {

enum class Method : u8 {
    Unknown,
    Lh0, // stored
    Lh1, // 4 KiB, adaptive Huffman
    Lh4, // 4 KiB, static Huffman
    Lh5, // 8 KiB
    Lh6, // 32 KiB
    Lh7, // 64 KiB
    Lhd, // directory, no data
    Lzs, // LArc, 2 KiB
    Lz4, // LArc stored
    Lz5, // LArc, 4 KiB
    Pm0, // PMarc stored
    Pm1,
    Pm2,
    Lk7, // LHARK
};

// "-lh5-" and so on; Unknown for anything else (the five bytes are not checked beyond).
Method MethodFromId(const u8 id[5]);

// Window the method needs, in bytes; 0 for stored methods and directories.
u32 MethodWindowSize(Method m);

// True when Decode() handles the method.
bool MethodSupported(Method m);

} // namespace unlha::core
