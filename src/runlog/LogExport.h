#pragma once

#include "platform/ClipboardService.h"
#include "platform/MessageService.h"
#include "platform/SaveFileService.h"

#include <deque>
#include <string>

// Taking the run log out of the program: "Log(&C)opy" and "Log(&S)ave".
namespace vellum::runlog {

using LogLineList = std::deque<std::string>;

inline constexpr const char* kOverwriteQuestion =
    "ファイルが存在しています。上書きしてよろしいですか。";
inline constexpr const char* kSaveFailed = "セーブできませんでした";

// mnuLogCopy: empties the clipboard, then puts every line ended by CR LF on it (nothing for
// an empty log).
void LogCopy(const LogLineList& lines, platform::ClipboardService& clipboard);

// The save dialog's settings: the two filters, the suffix LOG, the working folder.
platform::SaveFileRequest LogSaveRequest();

// Writes the log to a native path in CP932, CR LF after every line. Asks before replacing an
// existing file; an empty log writes and asks nothing. The file is written beside the target
// and renamed over it when complete, so a failed save leaves the old file as it was.
void Log_Save(const LogLineList& lines, const std::string& fileName,
              platform::MessageService& messages);

// mnuLogSave: asks for a file name, then Log_Save. Cancelling does nothing.
void LogSaveCommand(const LogLineList& lines, platform::SaveFileService& saveDialog,
                    platform::MessageService& messages);

} // namespace vellum::runlog
