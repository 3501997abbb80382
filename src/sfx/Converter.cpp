#include "sfx/Converter.h"

#include "common/PathText.h"
#include "dosworld/Cp932.h"
#include "dosworld/DriveWorld.h"
#include "runlog/LogLines.h"

#include <algorithm>

namespace vellum::sfx {
namespace {

namespace lines = runlog::lines;

// A path that holds a blank goes in double quotes, so that it stays one argument.
std::string Quoted(const std::string& path) {
    if (path.find_first_of(" \t") == std::string::npos)
        return path;
    return '"' + path + '"';
}

// An archive whose name on disk is not UTF-8 goes to the library by its native path, so that
// the self-extractor's name keeps the same bytes.
std::string LibraryPath(const std::string& archive) {
    if (std::all_of(archive.begin(), archive.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return archive;
    const auto native = platform::DriveWorld::Current().ToNative(archive);
    if (!native || IsUtf8(native->substr(native->rfind('/') + 1)))
        return archive;
    return *native;
}

const std::string& Switches(const ArchiverProfile& lzh, std::int16_t kind) {
    static const std::string none;
    switch (kind) {
    case kKindDos:
        return lzh.OptDos;
    case kKindWin16:
        return lzh.OptWin16;
    case kKindWin32:
        return lzh.OptWin32;
    default:
        return none;
    }
}

} // namespace

Converter::Converter(const AppSettings& settings, const ArchiverLibrary& library,
                     runlog::RunLog& log, platform::MessageService& messages)
    : settings_(settings), library_(library), log_(log), messages_(messages) {}

std::string Converter::CommandLine(const std::string& archive, const std::string& outdir,
                                   std::int16_t kind) const {
    std::string line = Switches(settings_.LzhProfile, kind);
    line += settings_.Nozoku ? " -gu0" : " -gu1";
    return line + " " + Quoted(LibraryPath(archive)) + " " + Quoted(outdir);
}

std::int16_t Converter::Exe_Make(const std::string& archive, const std::string& outdir,
                                 std::int16_t kind) {
    std::int16_t result = kResultNotTarget;
    log_.AddExec(lines::Header(archive));

    const ArchiverProfile& lzh = settings_.LzhProfile;
    const bool ready = lzh.Use && lzh.Available;
    const std::string ext = Ext_Get(Path_Upper(archive));
    if ((ext == ".LZH" && ready) || (ext == ".LHA" && ready && lzh.Lha)) {
        log_.AddExec(std::string(lines::LzhCreating));
        result = Convert(archive, outdir, kind);
    } else if ((ext == ".EXE" && ready && lzh.Exe) || (ext == ".X" && ready && lzh.X)) {
        log_.AddExec(std::string(lines::LzhChecking));
        if (IsLzh(archive)) {
            log_.AddExec(std::string(lines::LzhCreating));
            result = Convert(archive, outdir, kind);
        }
    }

    const std::int16_t verdict = Result_Check(result);
    if (verdict != kConverted) {
        log_.AddExec(std::string(lines::Failed));
        return verdict;
    }
    const std::string expected = Name_Get(archive) + ".EXE";
    if (platform::DriveWorld::Current().LookupFile(outdir, expected)) {
        log_.AddExec(std::string(lines::Finished));
        return kConverted;
    }
    log_.AddExec(std::string(lines::Failed));
    return kNotConverted;
}

std::int16_t Converter::Result_Check(std::int16_t code) {
    if (code == 0)
        return kConverted;
    if (code > 0) {
        log_.AddExec(lines::Skipped(code));
        return kConverted;
    }
    if (code == kResultNotTarget) {
        log_.AddExec(std::string(lines::NotTarget));
        return kNotConverted;
    }
    if (code == kResultDiskFull) {
        log_.AddExec(std::string(lines::DiskFull));
        return kStopRun;
    }
    if (code == kResultNotWritable) {
        log_.AddExec(std::string(lines::NotWritable));
        return kStopRun;
    }
    return kNotConverted;
}

bool Converter::IsLzh(const std::string& archive) {
    return library_.UnLhaCheckArchive(archive.c_str(), 1).value_or(0) == 1;
}

// Calls the library unless it is busy. A call that cannot be made leaves the code at -1; the
// library is never called while its state is unknown.
std::int16_t Converter::Convert(const std::string& archive, const std::string& outdir,
                                std::int16_t kind) {
    const auto running = library_.UnLhaGetRunning();
    if (!running)
        return kResultNotTarget;
    if (*running != 0) {
        messages_.Show(kBusyMessage);
        return kResultBusy;
    }
    const std::string line = CommandLine(archive, outdir, kind);
    return library_.Unlha(line.c_str(), dllBuffer_.data(), kDllBufferSize)
        .value_or(kResultNotTarget);
}

} // namespace vellum::sfx
