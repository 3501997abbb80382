#pragma once

// Integer types for the freestanding core: no standard library headers are used anywhere in
// unlha/core. `int` is 32-bit on every target (host, g++ -m16, mingw).
namespace unlha::core {

using u8 = unsigned char;
using u16 = unsigned short;
using u32 = unsigned int;
using i32 = int;
using u64 = unsigned long long;
using usize = decltype(sizeof(0));
// The widest register: 64-bit on the host, 32-bit on i386.
using uword = unsigned long;
// File offsets and member sizes: 64-bit on the host. The stubs (UNLHA_SMALL) keep them to
// 32 bits, and their ReadHeader refuses a member that does not fit.
#ifdef UNLHA_SMALL
using fsize = u32;
#else
using fsize = u64;
#endif

static_assert(sizeof(u16) == 2 && sizeof(u32) == 4 && sizeof(u64) == 8);

// Outcome of every core routine.
enum class Status : u8 {
    Ok = 0,
    End,            // end-of-archive mark or end of file where a header would start
    Truncated,      // the file ends inside a header or inside member data
    BadHeader,      // a header field is impossible
    BadChecksum,    // header checksum (levels 0, 1) or header CRC (levels 2, 3) differs
    NameTooLong,    // unused: a name that does not fit sets Header::pathTooLong
    Unsupported,    // a method this core cannot decode
    CorruptData,    // the compressed stream is not valid
    CrcMismatch,    // the decoded bytes do not have the stored CRC-16
    ReadError,      // the Source reported an error
    WriteError,     // the window's Flush or Write reported an error
    WindowTooSmall, // the caller's window is smaller than the method needs
};

} // namespace unlha::core
