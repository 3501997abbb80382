#include "unlha/cli/OpenArchive.h"

#include "unlha/archive/ResultCode.h"
#include "unlha/cli/Messages.h"

namespace unlha::cli {

std::unique_ptr<ArchiveFile> OpenOrSay(const std::string& path) {
    std::string why;
    auto a = ArchiveFile::Open(path, &why);
    if (!a) {
        SayError(path, why + " (" + HexCode(kCannotReadInput) + ")");
        return nullptr;
    }
    if (core::Status st = a->Locate(); st != core::Status::Ok) {
        SayCode(path, CodeForStatus(int(st)));
        return nullptr;
    }
    return a;
}

void SayArchiveError(const std::string& path, core::Status status, const std::string& member) {
    SayCode(path, CodeForStatus(int(status)), member);
}

} // namespace unlha::cli
