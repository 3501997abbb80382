/*
 * Turns core statuses and the errno values of failed writes into 16-bit result codes, and those
 * codes into short English text. The functions are plain lookups without shared state, and each
 * has a default, so a value they do not list still gets an answer. Several causes can share one
 * code, so the text may say less than the status or errno it came from.
 */
#include "unlha/archive/ResultCode.h"

#include "unlha/core/Types.h"

#include <cerrno>

namespace unlha {

using core::Status;

std::int16_t CodeForStatus(int status) {
    switch (static_cast<Status>(status)) {
    case Status::Ok:
        return kOk;
    case Status::End:
        return kNotArchive;
    case Status::Truncated:
        return kTruncated;
    case Status::BadHeader:
    case Status::BadChecksum:
    case Status::NameTooLong:
        return kBrokenHeader;
    case Status::Unsupported:
        return kUnsupportedMethod;
    case Status::CorruptData:
        return kBrokenData;
    case Status::CrcMismatch:
        return kCrcError;
    case Status::ReadError:
        return kCannotReadInput;
    case Status::WriteError:
        return kWriteError;
    // The cast accepts any int, so a number that matches no case above also ends here.
    default:
        return kInternalError;
    }
}

std::int16_t CodeForWriteErrno(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kDiskFull;
    case EEXIST: // another run put its output in place first
        return kOutputExists;
    // A missing folder, or a file where a folder should be, counts as an output that cannot be
    // written, just as denied permission does.
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
        return kOutputNotWritable;
    default:
        return kWriteError;
    }
}

const char* ResultText(std::int16_t code) {
    // The failure codes have the top bit set and so are negative as int16_t: 0x8005 is -32763.
    // What remains is 0 or a positive count of skipped files.
    if (code >= 0)
        return code == 0 ? "OK" : "files skipped";
    switch (code) {
    case kDiskFull:
        return "the disk or quota is full";
    case kOutputNotWritable:
        return "the output folder cannot be written";
    case kNotArchive:
        return "not an LZH archive";
    case kBrokenHeader:
        return "broken header";
    case kCrcError:
        return "CRC error";
    case kUnsupportedMethod:
        return "unsupported method";
    case kBadSwitch:
        return "bad switch";
    case kOutputExists:
        return "the output exists";
    case kCannotReadInput:
        return "cannot read the input";
    case kNoStub:
        return "no stub for this kind";
    case kBadCommand:
        return "bad command";
    case kBrokenData:
        return "broken compressed data";
    case kTruncated:
        return "the archive is cut short";
    case kStubCannotExtract:
        return "the stub cannot extract a member";
    case kWriteError:
        return "write error";
    case kNameNotWritable:
        return "a name does not fit the header level";
    case kInternalError:
        return "internal error";
    case kBusy:
        return "the library is busy";
    default:
        return "error";
    }
}

} // namespace unlha
