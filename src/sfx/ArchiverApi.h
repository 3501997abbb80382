#pragma once

#include <cstdint>

// What the program needs of an archiver library: five C calls, 16-bit integers, UTF-8 text.
// Any shared library that exports these symbols can stand in for UNLHA.DLL.
extern "C" {

// Runs one archiver command; the library's text goes to `output` (`outputLength` bytes).
// Returns 0, a count of skipped files (1 to 32767), or an error code from 0x8000 up.
typedef std::int16_t (*UnlhaProc)(const char* cmdLine, char* output, std::int16_t outputLength);
// 0 when idle; any other value while a conversion holds the library.
typedef std::int16_t (*UnLhaGetRunningProc)(void);
// 1 when `path` is an LZH archive the library accepts (mode 1).
typedef std::int16_t (*UnLhaCheckArchiveProc)(const char* path, std::int16_t mode);
typedef std::int16_t (*UnlhaGetVersionProc)(void);
typedef std::int16_t (*UnLhaSetBackGroundModeProc)(std::int16_t flag);
}

namespace vellum::sfx {

// Exported symbol names, as the library spells them.
inline constexpr const char* kUnlhaSymbol = "Unlha";
inline constexpr const char* kGetRunningSymbol = "UnLhaGetRunning";
inline constexpr const char* kCheckArchiveSymbol = "UnLhaCheckArchive";
inline constexpr const char* kGetVersionSymbol = "UnlhaGetVersion";
inline constexpr const char* kSetBackGroundModeSymbol = "UnLhaSetBackGroundMode";

// The resolved calls of one loaded library; a call the library lacks stays null.
struct ArchiverCalls {
    UnlhaProc Unlha = nullptr;
    UnLhaGetRunningProc UnLhaGetRunning = nullptr;
    UnLhaCheckArchiveProc UnLhaCheckArchive = nullptr;
    UnlhaGetVersionProc UnlhaGetVersion = nullptr;
    UnLhaSetBackGroundModeProc UnLhaSetBackGroundMode = nullptr;
};

} // namespace vellum::sfx
