#pragma once

#include "unlha/core/Types.h"

// Member names made safe for DOS. Freestanding, so that the host tests can compile it too.
namespace dossfx {

using unlha::core::u32;
using unlha::core::u8;

// Turns a member's folder and name into a relative DOS path with "\" separators. The core's
// name rule (MakeSafePath) splits them into parts and drops what is unsafe; then each part is
// made one that DOS takes: a character that is not ASCII in a unicode name, and a byte that
// CP932 or DOS cannot take, become "_", a device name gets a leading "_", and a part longer
// than 8.3 is cut the way DOS cuts it (*shortened is then set). With keepPaths false only the
// last part is kept. Returns the length written to out (NUL-terminated), 0 when nothing usable
// is left, or -1 when out is too small.
int MakeDosPath(const u8* dir, u32 dirLength, const u8* name, u32 nameLength, bool unicode,
                bool keepPaths, char* out, int outSize, bool* shortened);

// Writes `path` with its last part BASE.EXT made BASE~n.EXT, the base cut (never inside a
// CP932 character) so that it and "~n" fit 8 bytes. Returns the length written to out, or -1
// when out is too small.
int NumberedName(const char* path, unsigned n, char* out, int outSize);

} // namespace dossfx
