/*
 * Runs the commands behind the exported calls. ReadCommand pairs each argument with its native
 * path, CheckInputKinds looks at the inputs before any lock is taken, and RunCommand picks the
 * self-extractor maker or the archive test. Results travel as a 16-bit code plus a report, which
 * CopyReport fits into the caller's buffer.
 */
#include "unlha/library/Library.h"

#include "unlha/archive/ArchiveFile.h"
#include "unlha/archive/MemberName.h"
#include "unlha/archive/PathArgument.h"
#include "unlha/archive/ResultCode.h"
#include "unlha/sfx/SfxMaker.h"

#include <sys/stat.h>

namespace unlha {
namespace {

std::int16_t TestArchive(const LibraryCommand& command, std::string& report) {
    const CommandLine& cl = command.line;
    // A switch decides the code even when the argument count is wrong too. Past this check
    // paths[0] exists, because paths has one entry per argument.
    if (cl.arguments.size() != 1 || !cl.switches.empty()) {
        report = "error: t needs one archive";
        return cl.switches.empty() ? kBadCommand : kBadSwitch;
    }
    const auto& path = command.paths[0];
    // This text stands when the argument has no native path, since Open is then not called.
    std::string why = "not found";
    auto archive = path ? ArchiveFile::Open(*path, &why) : nullptr;
    if (!archive) {
        report = "error: cannot read " + cl.arguments[0] + ": " + why;
        return kCannotReadInput;
    }
    int members = 0;
    // Stays empty when the walk fails without a failed extraction, and the report then names no
    // member.
    std::string failed;
    core::Status st = archive->ForEach([&](const core::Header& h) {
        ++members;
        core::Status s = archive->Extract(h, core::Sink{nullptr, nullptr});
        if (s != core::Status::Ok)
            failed = MemberDisplayName(h);
        return s;
    });
    std::int16_t code = CodeForStatus(int(st));
    if (code != kOk) {
        report = std::string("error: ") + ResultText(code) + (failed.empty() ? "" : ": ") + failed;
        return code;
    }
    report = std::to_string(members) + " members checked";
    return kOk;
}

} // namespace

LibraryCommand ReadCommand(std::string_view commandLine) {
    LibraryCommand command{ParseCommandLine(commandLine), {}};
    // Pushes an entry even when there is no native path, so that paths[i] belongs to arguments[i].
    for (const std::string& argument : command.line.arguments)
        command.paths.push_back(NativePath(argument));
    return command;
}

// For s with the arguments a.lzh, b.lzh and out, the first two are checked. Other commands have no
// inputs here and pass, as RunCommand rejects them itself.
std::int16_t CheckInputKinds(const LibraryCommand& command, std::string& report) {
    const CommandLine& cl = command.line;
    std::size_t inputs = 0;
    if (cl.command == "t" || cl.command == "T")
        inputs = cl.arguments.size();
    else if ((cl.command == "s" || cl.command == "S") && !cl.arguments.empty())
        inputs = cl.arguments.size() - 1; // the last one is the output folder
    for (std::size_t i = 0; i < inputs; ++i) {
        const auto& path = command.paths[i];
        struct stat st {};
        // stat follows symbolic links, so a link to a regular file passes. A failed stat passes as
        // well and is left to the command.
        if (path && ::stat(path->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            report = "error 0x800D: " + std::string(ResultText(kCannotReadInput)) + ": " +
                     cl.arguments[i] + ": not a regular file";
            return kCannotReadInput;
        }
    }
    return kOk;
}

std::int16_t RunCommand(const LibraryCommand& command, std::string& report) {
    const CommandLine& cl = command.line;
    if (cl.command == "s" || cl.command == "S")
        return MakeSelfExtractor(
            SfxJob{WithDefaultSwitches(cl.switches), cl.arguments, command.paths}, report);
    if (cl.command == "t" || cl.command == "T")
        return TestArchive(command, report);
    report = "error: unknown command \"" + cl.command + "\"";
    return kBadCommand;
}

bool CheckArchive(std::string_view pathText, int mode) {
    auto path = NativePath(pathText);
    auto archive = path ? ArchiveFile::Open(*path) : nullptr;
    if (!archive)
        return false;
    int members = 0;
    core::Status st = archive->ForEach([&](const core::Header& h) {
        ++members;
        if (mode >= 2)
            return archive->Extract(h, core::Sink{nullptr, nullptr});
        return core::Status::Ok;
    });
    // An archive without members does not count as valid here, while TestArchive accepts one and
    // reports 0 members.
    return st == core::Status::Ok && members > 0;
}

void CopyReport(const std::string& text, char* output, int length) {
    if (!output || length <= 0)
        return;
    std::size_t n = text.size();
    // text[n] is the first byte left out; while it is a continuation byte, the cut moves back to
    // the start of that character. With length 5 and the 5-byte text "aéé", n starts at 4, inside
    // the second é, and ends at 3, leaving "aé".
    if (n > static_cast<std::size_t>(length - 1)) {
        n = static_cast<std::size_t>(length - 1);
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n; // do not split a UTF-8 character
    }
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[i];
        output[i] = (c == '\n' || c == '\r') ? ' ' : c;
    }
    output[n] = '\0';
}

} // namespace unlha
