/*
 * Turns plain C calls into library calls. A command line is parsed once, its inputs are checked,
 * and only then is the cross-process lock taken and the command run. Unlha() hands its text back
 * through CopyReport on each path, errors included.
 */
#include "unlha/archive/ResultCode.h"
#include "unlha/library/Library.h"
#include "unlha/library/RunLock.h"
#include "unlha/library/Unlha.h"

#include <atomic>
#include <new>

namespace {
std::atomic<int16_t> backgroundMode{0};
}

extern "C" {

int16_t Unlha(const char* cmdLine, char* output, int16_t outputLength) {
    try {
        const char* line = cmdLine ? cmdLine : "";
        std::string report;
        const unlha::LibraryCommand command = unlha::ReadCommand(line);
        int16_t code = unlha::CheckInputKinds(command, report);
        if (code != unlha::kOk) {
            unlha::CopyReport(report, output, outputLength);
            return code;
        }
        // Taken after the input check, so a wrong kind of input is reported without waiting for
        // another run. It is held until the report has been copied.
        unlha::RunLock lock;
        if (!lock.Held()) {
            unlha::CopyReport(std::string("error 0x801E: ") + unlha::ResultText(unlha::kBusy),
                              output, outputLength);
            return unlha::kBusy;
        }
        code = unlha::RunCommand(command, report);
        unlha::CopyReport(report, output, outputLength);
        return code;
    } catch (const std::bad_alloc&) {
        unlha::CopyReport("error: out of memory", output, outputLength);
    } catch (...) {
        unlha::CopyReport("error: internal error", output, outputLength);
    }
    // Reached from both handlers. As a signed 16-bit value the caller sees -32747.
    return static_cast<int16_t>(0x8015);
}

int16_t UnLhaGetRunning(void) {
    return unlha::RunLock::Busy() ? 1 : 0;
}

int16_t UnLhaCheckArchive(const char* path, int16_t mode) {
    try {
        return path && unlha::CheckArchive(path, mode) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int16_t UnlhaGetVersion(void) {
    return unlha::kVersion;
}

int16_t UnLhaSetBackGroundMode(int16_t flag) {
    backgroundMode = flag ? 1 : 0;
    return 1;
}

} // extern "C"
