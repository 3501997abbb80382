#pragma once

#include "unlha/core/Header.h"

namespace unlha::core {

// Finds the first valid header at or after `start` and before `limit`: a plain archive, or
// the archive inside a self-extractor of any kind (MZ, PE, NE, .COM, X68000 .X). Candidates
// are bytes "-???-" at offset 2 whose header then reads cleanly (level 0 to 3, checksum or
// header CRC, known method, data inside the file), so a lone "-lhd-" string is not taken.
// `buffer` (at least 256 bytes, bigger is faster) is scratch space.
// Returns Ok with `found` (the header's offset) and `first` (its header), or End.
//
// The work is linear in the size of the searched span whatever the bytes hold: the file is
// read once in blocks, most candidates are judged in the buffer, and the reads that judging
// takes beyond that are limited to a few times the span; past that the search gives up.
Status FindArchive(const Source& source, fsize start, fsize limit, fsize fileSize, u8* buffer,
                   u32 bufferSize, fsize& found, Header& first);

// The archive of a whole file, as a reader of any file meets it.
// - A file whose first bytes are shaped like a header (a method id "-???-" at offset 2) is
//   an archive from offset 0. Its first header decides: BadChecksum or BadHeader for a
//   damaged one, Truncated when the file ends inside it or inside its data. A first
//   member of an unknown method is taken (Method::Unknown); reading it then says so.
// - Otherwise (and for PMarc's self-extractor, whose pseudo-header has the method "-pms-")
//   data comes first (a self-extractor's stub), and of the valid candidates the
//   first whose member chain runs to the end of the file (its end byte is the last byte, or
//   its last member ends exactly there) is taken, else the first valid one. So an archive
//   held inside a stub does not hide the one after it. End when there is none.
Status LocateArchive(const Source& source, fsize fileSize, u8* buffer, u32 bufferSize, fsize& found,
                     Header& first);

} // namespace unlha::core
