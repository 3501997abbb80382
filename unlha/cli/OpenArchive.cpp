#include "unlha/cli/OpenArchive.h"

#include "unlha/archive/ResultCode.h"
#include "unlha/cli/Messages.h"
#include "unlha/cli/ShownText.h"

#include <unistd.h>

namespace unlha::cli {

std::string ArchiveName(const std::string& path) {
    return IsStandardInput(path) ? "(standard input)" : Shown(path);
}

std::unique_ptr<ArchiveFile> OpenOrSay(const std::string& path) {
    std::string why;
    auto a = IsStandardInput(path) ? ArchiveFile::OpenStream(STDIN_FILENO)
                                   : ArchiveFile::Open(path, &why);
    if (!a) {
        SayError(ArchiveName(path), why + " (" + HexCode(kCannotReadInput) + ")");
        return nullptr;
    }
    if (core::Status st = a->Locate(); st != core::Status::Ok) {
        SayCode(ArchiveName(path), CodeForStatus(int(st)));
        return nullptr;
    }
    return a;
}

void SayArchiveError(const std::string& path, core::Status status, const std::string& member) {
    SayCode(ArchiveName(path), CodeForStatus(int(status)), member);
}

} // namespace unlha::cli
