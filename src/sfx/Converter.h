#pragma once

#include "platform/MessageService.h"
#include "runlog/RunLog.h"
#include "settings/AppSettings.h"
#include "sfx/ArchiverLibrary.h"

#include <array>
#include <cstdint>
#include <string>

namespace vellum::sfx {

// Verdicts of Exe_Make and Result_Check.
inline constexpr std::int16_t kConverted = 0;
inline constexpr std::int16_t kNotConverted = 1;
inline constexpr std::int16_t kStopRun = -1;

// Self-extractor kinds: the index of the execute button.
inline constexpr std::int16_t kKindDos = 0;
inline constexpr std::int16_t kKindWin16 = 1;
inline constexpr std::int16_t kKindWin32 = 2;

// Result codes the program adds to the library's own.
inline constexpr std::int16_t kResultNotTarget = -1;
inline constexpr std::int16_t kResultBusy = static_cast<std::int16_t>(0x801F);
inline constexpr std::int16_t kResultDiskFull = static_cast<std::int16_t>(0x8005);
inline constexpr std::int16_t kResultNotWritable = static_cast<std::int16_t>(0x8006);

// Shown when the library is busy with another conversion.
inline constexpr const char* kBusyMessage = "現在UNLHA.DLLは使用中です";

// The conversion step: one queue entry to one self-extractor, with its lines in the run log.
class Converter {
public:
    static constexpr std::int16_t kDllBufferSize = 256;

    Converter(const AppSettings& settings, const ArchiverLibrary& library, runlog::RunLog& log,
              platform::MessageService& messages);

    // Converts `archive` (a DOS path, passed on unchanged) into `outdir` (ending in "\") with
    // the switches of `kind`; returns kConverted, kNotConverted or kStopRun.
    std::int16_t Exe_Make(const std::string& archive, const std::string& outdir, std::int16_t kind);
    // The verdict for a result code, with at most one log line.
    std::int16_t Result_Check(std::int16_t code);

    // The command line for one conversion; a path holding a blank is put in double quotes.
    std::string CommandLine(const std::string& archive, const std::string& outdir,
                            std::int16_t kind) const;

    // The library's output area, kept until the next call.
    const std::array<char, kDllBufferSize>& Dll_Buffer() const { return dllBuffer_; }

private:
    std::int16_t Convert(const std::string& archive, const std::string& outdir, std::int16_t kind);
    bool IsLzh(const std::string& archive);

    const AppSettings& settings_;
    const ArchiverLibrary& library_;
    runlog::RunLog& log_;
    platform::MessageService& messages_;
    std::array<char, kDllBufferSize> dllBuffer_{};
};

} // namespace vellum::sfx
