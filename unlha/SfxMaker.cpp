#include "unlha/SfxMaker.h"

#include "unlha/ArchiveFile.h"
#include "unlha/HeaderWriter.h"
#include "unlha/MemberName.h"
#include "unlha/OutputFile.h"
#include "unlha/PathArgument.h"
#include "unlha/ResultCode.h"
#include "unlha/SfxOptions.h"
#include "unlha/StubSet.h"

#include "platform/DosPath.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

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

namespace {

std::string Hex(std::int16_t code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(code) & 0xFFFF);
    return buf;
}

std::int16_t Fail(std::string& report, std::int16_t code, const std::string& detail) {
    report = "error " + Hex(code) + ": " + ResultText(code);
    if (!detail.empty())
        report += ": " + detail;
    return code;
}

// The real name of an entry in `dir` that equals `name` without regard to case.
std::optional<std::string> FindIgnoringCase(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return std::nullopt;
    std::optional<std::string> found;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n == name) {
            found = n;
            break;
        }
        if (!found && vellum::platform::SameNameIgnoringCase(n, name))
            found = n;
    }
    ::closedir(d);
    return found;
}

struct Plan {
    bool keep;
    std::vector<std::string> parts;
};

// Whether a member goes into the output, and why not.
enum class Verdict { Keep, LeaveOut, Drop };

} // namespace

std::int16_t MakeSelfExtractor(const CommandLine& cl, std::string& report) {
    SfxOptions options;
    std::string bad;
    if (!ApplySwitches(WithDefaultSwitches(cl.switches), options, bad))
        return Fail(report, kBadSwitch, bad);
    if (cl.arguments.size() != 2)
        return Fail(report, kBadCommand, "s needs an archive and an output folder");
    const std::string& archiveArg = cl.arguments[0];
    const std::string& outArg = cl.arguments[1];

    auto stub = StubFor(options.kind);
    if (!stub)
        return Fail(report, kNoStub, "");

    auto archivePath = NativePath(archiveArg);
    if (!archivePath)
        return Fail(report, kCannotReadInput, archiveArg);
    auto archive = ArchiveFile::Open(*archivePath);
    if (!archive)
        return Fail(report, kCannotReadInput, archiveArg);
    Status located = archive->Locate();
    if (located != Status::Ok)
        return Fail(report, CodeForStatus(int(located)), archiveArg);

    // Check every member completely before anything is written.
    int skipped = 0, members = 0;
    std::string failedName;
    std::int16_t failure = kOk;
    auto verdict = [&](const core::Header& h) {
        if (!options.keepDirectories && h.IsDirectory())
            return Verdict::Drop;
        if (!options.keepFolders && h.IsDirectory())
            return Verdict::Drop;
        if (h.IsDirectory() && MemberComponentsCp932(h).empty())
            return Verdict::Drop; // the destination itself: nothing to make
        if (!StubSupports(options.kind, h.method))
            return Verdict::LeaveOut;
        return Verdict::Keep;
    };
    Status st = archive->ForEach([&](const core::Header& h) {
        ++members;
        Verdict v = verdict(h);
        if (v == Verdict::LeaveOut && !options.leaveOut) {
            failedName = MemberDisplayName(h);
            failure = core::MethodSupported(h.method) ? std::int16_t(kStubCannotExtract)
                                                      : std::int16_t(kUnsupportedMethod);
            return Status::Unsupported;
        }
        if (v == Verdict::LeaveOut) {
            ++skipped;
            if (!core::MethodSupported(h.method))
                return Status::Ok; // left out unread: nothing here can decode it
        }
        if (MemberComponentsCp932(h).empty() && !h.IsDirectory()) {
            failedName = MemberDisplayName(h);
            failure = kBrokenHeader;
            return Status::BadHeader;
        }
        Status s = archive->Extract(h, core::Sink{nullptr, nullptr});
        if (s != Status::Ok) {
            failedName = MemberDisplayName(h);
            failure = CodeForStatus(int(s));
        }
        return s;
    });
    if (st != Status::Ok)
        return Fail(report, failure != kOk ? failure : CodeForStatus(int(st)), failedName);

    // The output: outdir + name without its last extension + ".EXE".
    auto outDir = NativePath(outArg);
    struct stat dst {};
    if (!outDir || ::stat(outDir->c_str(), &dst) != 0 || !S_ISDIR(dst.st_mode))
        return Fail(report, kOutputNotWritable, outArg);
    std::string base = LastComponent(archiveArg);
    if (auto dot = base.find_last_of('.'); dot != std::string::npos)
        base.erase(dot);
    const std::string outName = base + ".EXE";
    auto existing = FindIgnoringCase(*outDir, outName);
    if (existing && !options.replaceOutput)
        return Fail(report, kOutputExists, outName);

    OutputFile out(*outDir, outName);
    if (!out.Create())
        return Fail(report, CodeForWriteErrno(out.Error()), outArg);
    out.Write(stub->data, stub->size);
    int kept = 0;
    std::string buffer(1 << 16, '\0');
    st = archive->ForEach([&](const core::Header& h) {
        if (verdict(h) != Verdict::Keep)
            return Status::Ok;
        auto parts = MemberComponentsCp932(h);
        if (!options.keepFolders && !parts.empty())
            parts.erase(parts.begin(), parts.end() - 1);
        auto header = WriteHeader(h, parts, options.headerLevel);
        if (!header) {
            failedName = MemberDisplayName(h);
            failure = kNameNotWritable;
            return Status::BadHeader;
        }
        out.Write(header->data(), header->size());
        std::uint64_t at = h.dataOffset, left = h.packedSize;
        while (left && out.Ok()) {
            std::uint32_t n = left < buffer.size() ? std::uint32_t(left) : buffer.size();
            if (!archive->ReadRaw(at, reinterpret_cast<unsigned char*>(buffer.data()), n)) {
                failure = kCannotReadInput;
                return Status::ReadError;
            }
            out.Write(buffer.data(), n);
            at += n;
            left -= n;
        }
        ++kept;
        return out.Ok() ? Status::Ok : Status::WriteError;
    });
    if (st != Status::Ok && failure != kOk)
        return Fail(report, failure, failedName);
    out.Write("\0", 1);
    if (st != Status::Ok || !out.Commit(existing && *existing != outName ? *existing : ""))
        return Fail(report, CodeForWriteErrno(out.Error()), outName);

    report = outName + ": " + std::to_string(kept) + " of " + std::to_string(members) + " members";
    if (skipped)
        report += ", " + std::to_string(skipped) + " left out";
    return static_cast<std::int16_t>(skipped > 32767 ? 32767 : skipped);
}

} // namespace unlha
