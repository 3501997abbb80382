#pragma once

#include "unlha/core/Header.h"

namespace unlha::core {

// The name rule. A member's folder and name are split into parts at every separator: 0xFF,
// '\' and '/' (a '\' that is the second byte of a CP932 character is not one, for names that
// are not unicode). Then each part is judged on its own: a leading drive ("C:") is dropped,
// and a part that is empty, "." or ".." is dropped. Control characters become '_', and so
// does a CP932 lead byte without its second byte, so no part can pair with the separator
// written after it. The parts left are joined with `separator` into `out`, NUL-terminated.
// Returns the length, or -1 when it does not fit `capacity` (with the NUL) or nothing is
// left. No part of the result is empty, ".", "..", starts at a root or at a drive, or holds
// a separator.
i32 MakeSafePath(const Header& header, u8* out, u32 capacity, u8 separator);

// The same for a folder and a name given as bytes (either may be empty).
i32 MakeSafePath(const u8* dir, u32 dirLength, const u8* name, u32 nameLength, bool unicode,
                 u8* out, u32 capacity, u8 separator);

// The separators, and the width of the character at text[i]: 2 for a CP932 pair (never in
// unicode names), else 1. A separator is never part of a pair.
inline bool IsPathSeparator(u8 c) {
    return c == '\\' || c == '/' || c == 0xFF;
}
u32 CharWidth(const u8* text, u32 i, u32 n, bool unicode);

// A name that is only a folder path: nothing after the last separator, and something before
// it (in the name or the folder header). Old tools store empty folders that way.
bool NamesOnlyAFolder(const Header& header);

} // namespace unlha::core
