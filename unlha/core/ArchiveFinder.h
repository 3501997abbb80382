#pragma once

#include "unlha/core/Header.h"

namespace unlha::core {

// Finds the first valid header at or after `start` and before `limit`: a plain archive, or
// the archive inside a self-extractor of any kind (MZ, PE, NE, .COM, X68000 .X). Candidates
// are bytes "-???-" at offset 2 whose header then reads cleanly (level 0 to 3, checksum or
// header CRC, known method, data inside the file), so a lone "-lhd-" string is not taken.
// `buffer` (at least 256 bytes, bigger is faster) is scratch space.
// Returns Ok with `found` (the header's offset) and `first` (its header), or End.
Status FindArchive(const Source& source, fsize start, fsize limit, fsize fileSize, u8* buffer,
                   u32 bufferSize, fsize& found, Header& first);

} // namespace unlha::core
