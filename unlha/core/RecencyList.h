#pragma once

#include "unlha/core/Types.h"

namespace unlha::core {

// PMarc's move-to-front list of the 256 byte values: a literal is sent as a position in it,
// and every byte output moves to its front.
struct RecencyList {
    u8 order[256];

    void Reset() {
        u32 k = 0;
        for (u32 v = 0x20; v < 0x80; ++v)
            order[k++] = static_cast<u8>(v);
        for (u32 v = 0x00; v < 0x20; ++v)
            order[k++] = static_cast<u8>(v);
        for (u32 v = 0xA0; v < 0xE0; ++v)
            order[k++] = static_cast<u8>(v);
        for (u32 v = 0x80; v < 0xA0; ++v)
            order[k++] = static_cast<u8>(v);
        for (u32 v = 0xE0; v < 0x100; ++v)
            order[k++] = static_cast<u8>(v);
    }
    // The byte at `position` (0..255), moved to the front.
    u8 Take(u32 position) {
        const u8 b = order[position];
        MoveToFront(b, position);
        return b;
    }
    // Moves the byte `b`, wherever it is, to the front.
    void Touch(u8 b) {
        if (order[0] == b)
            return;
        u32 k = 1;
        while (order[k] != b)
            ++k;
        MoveToFront(b, k);
    }

private:
    void MoveToFront(u8 b, u32 position) {
        if (position == 0)
            return;
        __builtin_memmove(order + 1, order, position);
        order[0] = b;
    }
};

} // namespace unlha::core
