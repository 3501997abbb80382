#pragma once

// Fixed places in the DOS self-extractor and its exit codes (see README.md).
namespace unlha::stubs {

// File offset of the 8 bytes "VBDOSSFX" that mark the settings block.
inline constexpr unsigned long kDosStubSignatureOffset = 0x22;
// File offset of the flag byte; the library sets it in its copy of the stub.
inline constexpr unsigned long kDosStubFlagsOffset = 0x2A;
// Flag: recreate the members' folders (the library's -x1). Without it every file goes into
// the target folder itself. Set in the built stub.
inline constexpr unsigned char kDosStubKeepPaths = 0x01;

enum DosStubExit : unsigned char {
    kDosExitOk = 0,
    kDosExitCrc = 1,     // a member's data is corrupt (CRC error or broken stream)
    kDosExitWrite = 2,   // a file or folder could not be written: disk full, read-only
    kDosExitArchive = 3, // the archive is missing, truncated or has a broken header
    kDosExitSkipped = 4, // a member was not extracted: unknown method, memory, bad name, self
    kDosExitUsage = 5,   // bad command line, or no 386
};

} // namespace unlha::stubs
