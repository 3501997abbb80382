#pragma once

#include "unlha/core/Method.h"
#include "unlha/core/Source.h"
#include "unlha/core/Types.h"

namespace unlha::core {

struct Header;
bool NamesOnlyAFolder(const Header& header); // SafePath.h

// One member's header, levels 0 to 3, with the extended headers that matter.
// Names are kept as bytes: CP932 or another 8-bit code page, unless `unicode` is set, in which
// case they are UTF-8 here (UTF-16 in the archive, or code page 65001). A name or folder longer
// than kNameMax (UTF-16 ones counted as UTF-8) is no error of the header: `pathTooLong` is set
// and both are left empty, so the member can be refused while the rest of the archive is read.
struct Header {
#ifdef UNLHA_SMALL
    static constexpr u32 kNameMax = 1024; // a Windows path of 260 characters in any encoding
#else
    static constexpr u32 kNameMax = 4096;
#endif

    u8 methodId[5];
    Method method;
    u8 level;
    u8 osId;      // 'M' MS-DOS, 'U' Unix, 'w' Windows, 0 when absent (level 0)
    u8 attribute; // MS-DOS attribute: base byte (levels 0, 1) or extended header 0x40
    bool unicode;
    bool hasCrc;
    bool hasDosTime;
    bool hasUnixTime;
    bool hasFileTime;
    bool hasUnixMode;
    bool hasOwner;
    bool pathTooLong;

    u16 crc; // CRC-16 of the original data
    u16 unixMode;
    u16 uid;
    u16 gid;
    u32 dosTime;  // MS-DOS date << 16 | time, local time
    u32 unixTime; // seconds since 1970, UTC
    u64 fileTime; // Windows FILETIME of the last write (100 ns since 1601)
    u32 codePage; // of the 8-bit names and folders (extended header 0x46); 0 when not stated

    fsize packedSize;
    fsize originalSize;
    fsize headerOffset; // where the header starts in the file
    fsize dataOffset;   // where the member data starts
    fsize nextOffset;   // where the next header starts

    u16 nameLength;
    u16 dirLength;
    // Last, and valid only up to their lengths: ReadHeader clears what comes before them.
    u8 name[kNameMax]; // may hold '\' separators (levels 0 and 1)
    u8 dir[kNameMax];  // 0xFF, '\' or '/' separators; empty when absent

    // A symbolic link (Unix tools: "-lhd-", the name holds "link|target") is no folder.
    bool IsSymlink() const {
        return hasUnixMode && (unixMode & 0170000) == 0120000;
    }
    bool IsDirectory() const {
        return !IsSymlink() && (method == Method::Lhd || NamesOnlyAFolder(*this));
    }
};

// True for a member whose id "-lh7-" may hold either the common stream or LHARK's: the header
// rule (level 1, OS id ' ') chose `method`, and the other reading is worth a try when it fails.
inline bool SharesLh7Id(const Header& h) {
    return h.methodId[1] == 'l' && h.methodId[2] == 'h' && h.methodId[3] == '7' &&
           (h.method == Method::Lh7 || h.method == Method::Lk7);
}
inline Method OtherLh7Reading(Method m) {
    return m == Method::Lh7 ? Method::Lk7 : Method::Lh7;
}

// Reads the header at `offset`. End for the end-of-archive byte (0) or the end of the file.
// The header checksum (levels 0, 1) or header CRC (levels 2, 3) is checked, sizes are checked
// against overflow, and unknown extended headers are skipped. An extended header is as long as
// its size field says, whatever its known fields take. At levels 2 and 3, a chain that runs
// past the declared header size is taken when the header has no header CRC. The file's length
// is not known here: data that runs past the end shows up as Truncated when it is read. With
// 32-bit sizes (UNLHA_SMALL), a size or offset that does not fit is a BadHeader.
Status ReadHeader(const Source& source, fsize offset, Header& out);

} // namespace unlha::core
