#pragma once

#include <cstdint>

namespace unlha {

// Result codes of Unlha(); unlha/README.md documents them. 1..32767 = skipped files.
enum ResultCode : std::int16_t {
    kOk = 0,
    kDiskFull = static_cast<std::int16_t>(0x8005),
    kOutputNotWritable = static_cast<std::int16_t>(0x8006),
    kNotArchive = static_cast<std::int16_t>(0x8007),
    kBrokenHeader = static_cast<std::int16_t>(0x8008),
    kCrcError = static_cast<std::int16_t>(0x8009),
    kUnsupportedMethod = static_cast<std::int16_t>(0x800A),
    kBadSwitch = static_cast<std::int16_t>(0x800B),
    kOutputExists = static_cast<std::int16_t>(0x800C),
    kCannotReadInput = static_cast<std::int16_t>(0x800D),
    kNoStub = static_cast<std::int16_t>(0x800E),
    kBadCommand = static_cast<std::int16_t>(0x800F),
    kBrokenData = static_cast<std::int16_t>(0x8010),
    kTruncated = static_cast<std::int16_t>(0x8011),
    kStubCannotExtract = static_cast<std::int16_t>(0x8012),
    kWriteError = static_cast<std::int16_t>(0x8013),
    kNameNotWritable = static_cast<std::int16_t>(0x8014),
    kInternalError = static_cast<std::int16_t>(0x8015),
    // Another run held the library's lock for longer than a run waits (RunLock::kWait), or
    // the lock cannot be made in the user's own folder. 0x801F is the program's own "busy"
    // code and never comes from here.
    kBusy = static_cast<std::int16_t>(0x801E),
};

// Short English text of a code, for reports.
const char* ResultText(std::int16_t code);

// Maps a core status to a result code.
std::int16_t CodeForStatus(int status);
// Maps an errno of writing an output to a result code.
std::int16_t CodeForWriteErrno(int error);

} // namespace unlha
