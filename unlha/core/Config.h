#pragma once

// Size knobs. A stub defines UNLHA_SMALL (for example -DUNLHA_SMALL) to trade speed for size:
// 16-bit Huffman table entries and a single CRC table.
namespace unlha::core {

#ifdef UNLHA_SMALL
inline constexpr unsigned kCrcSlices = 1;
#else
inline constexpr unsigned kCrcSlices = 16;
#endif
// Bits of a literal and length look-up. Longer codes go through the tree; a smaller table
// stays in the first-level cache beside the window.
inline constexpr unsigned kLookupBits = 10;

} // namespace unlha::core
