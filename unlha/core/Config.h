#pragma once

// Size knobs. A stub defines UNLHA_SMALL (for example -DUNLHA_SMALL) to trade speed for size:
// smaller Huffman look-up tables and a single CRC table.
namespace unlha::core {

#ifdef UNLHA_SMALL
inline constexpr unsigned kCrcSlices = 1;
inline constexpr unsigned kLookupBits = 10;
#else
inline constexpr unsigned kCrcSlices = 16;
inline constexpr unsigned kLookupBits = 12;
#endif

} // namespace unlha::core
