#include "runlog/LogExport.h"

#include "dosworld/Cp932.h"
#include "dosworld/DriveWorld.h"
#include "runlog/LogExportFile.h"

#include <sys/stat.h>

namespace vellum::runlog {
namespace {

std::string JoinLines(const LogLineList& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace

void LogCopy(const LogLineList& lines, platform::ClipboardService& clipboard) {
    clipboard.Clear();
    if (!lines.empty())
        clipboard.SetText(JoinLines(lines));
}

platform::SaveFileRequest LogSaveRequest() {
    platform::SaveFileRequest request;
    request.filters = {{"LogFile(*.LOG)", "*.LOG"}, {"全てのファイル(*.*)", "*.*"}};
    request.defaultSuffix = "LOG";
    const platform::DriveWorld& world = platform::DriveWorld::Current();
    request.initialFolder = world.ToNative(world.WorkingFolder()).value_or("");
    return request;
}

void Log_Save(const LogLineList& lines, const std::string& fileName,
              platform::MessageService& messages) {
    if (lines.empty())
        return;
    struct stat st {};
    // Only an ordinary file is replaced; anything else (folder, pipe, device) fails unasked.
    if (::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        !messages.AskYesNo(kOverwriteQuestion))
        return;
    if (!ReplaceFileContents(fileName, Utf8ToCp932(JoinLines(lines))))
        messages.Show(kSaveFailed);
}

void LogSaveCommand(const LogLineList& lines, platform::SaveFileService& saveDialog,
                    platform::MessageService& messages) {
    std::optional<std::string> fileName = saveDialog.AskFileName(LogSaveRequest());
    if (fileName && !fileName->empty())
        Log_Save(lines, *fileName, messages);
}

} // namespace vellum::runlog
