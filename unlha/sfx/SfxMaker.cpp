#include "unlha/sfx/SfxMaker.h"

#include "unlha/archive/ArchiveFile.h"
#include "unlha/archive/MemberName.h"
#include "unlha/archive/PathArgument.h"
#include "unlha/archive/ResultCode.h"
#include "unlha/sfx/HeaderWriter.h"
#include "unlha/sfx/OutputFile.h"
#include "unlha/sfx/SfxOptions.h"
#include "unlha/sfx/StubSet.h"

#include "dosworld/DosPath.h"

#include <dirent.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace unlha {

using core::Status;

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

// Whether a member goes into the output, and why not. Nothing: a folder entry for the
// destination itself ("." or an empty path), which is not a member of the new archive at all.
enum class Verdict { Keep, LeaveOut, Drop, Nothing };

// No self-extractor holds a member of 4 GiB or more: no stub's system can run or store it.
bool TooLarge(const core::Header& h) {
    return h.packedSize > 0xFFFFFFFFull || h.originalSize > 0xFFFFFFFFull;
}

constexpr const char* kTooLarge = "too large for a self-extractor";

// Reads a member's packed data for the decoder and writes the very bytes it hands over to
// the output, so that what is checked is what is written. The decoders read forward.
struct Tee {
    const core::Source* file;
    OutputFile* out;
    core::fsize next; // the first byte not yet written
    bool outOfOrder = false;

    static core::i32 Read(void* self, core::fsize offset, core::u8* buffer, core::u32 count) {
        auto* t = static_cast<Tee*>(self);
        if (offset != t->next) {
            t->outOfOrder = true;
            return -1;
        }
        core::i32 got = t->file->Read(offset, buffer, count);
        if (got > 0) {
            t->out->Write(buffer, static_cast<std::size_t>(got));
            t->next += static_cast<core::u32>(got);
        }
        return got;
    }
};

// Decodes a member from its packed data as it writes them to `out`, and copies the bytes after
// the last one the decoder needed as they are.
Status CopyChecked(ArchiveFile& archive, const core::Header& h, OutputFile& out,
                   std::string& buffer, bool& outOfOrder) {
    Tee tee{&archive.Source(), &out, h.dataOffset};
    const core::Source via{&tee, &Tee::Read};
    Status s = archive.Extract(h, core::Sink{nullptr, nullptr}, &via);
    const std::uint64_t end = h.dataOffset + h.packedSize;
    while (s == Status::Ok && tee.next < end && out.Ok()) {
        std::uint64_t left = end - tee.next;
        std::uint32_t n = left < buffer.size() ? std::uint32_t(left) : buffer.size();
        if (!archive.ReadRaw(tee.next, reinterpret_cast<unsigned char*>(buffer.data()), n))
            s = Status::ReadError;
        out.Write(buffer.data(), n);
        tee.next += n;
    }
    outOfOrder = tee.outOfOrder;
    return s;
}

} // namespace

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

std::string OutputNameFor(const std::string& archive, const std::string& outputName) {
    if (!outputName.empty())
        return outputName;
    std::string base = LastComponent(archive);
    if (auto dot = base.find_last_of('.'); dot != std::string::npos)
        base.erase(dot);
    return base + ".EXE";
}

std::int16_t MakeSelfExtractor(const SfxJob& job, std::string& report,
                               const std::string& outputName, const SfxHooks& hooks) {
    SfxOptions options;
    std::string bad;
    if (!ApplySwitches(job.switches, options, bad))
        return Fail(report, kBadSwitch, bad);
    if (job.arguments.size() != 2 || job.paths.size() != 2)
        return Fail(report, kBadCommand, "s needs an archive and an output folder");
    const std::string& archiveArg = job.arguments[0];
    const std::string& outArg = job.arguments[1];

    auto stub = StubFor(options.kind);
    if (!stub)
        return Fail(report, kNoStub, "");

    const auto& archivePath = job.paths[0];
    if (!archivePath)
        return Fail(report, kCannotReadInput, archiveArg);
    std::string why;
    auto archive = ArchiveFile::Open(*archivePath, &why);
    if (!archive)
        return Fail(report, kCannotReadInput, archiveArg + ": " + why);
    Status located = archive->Locate();
    if (located != Status::Ok)
        return Fail(report, CodeForStatus(int(located)), archiveArg);

    using Parts = std::vector<std::string>;
    auto verdict = [&](const core::Header& h, const Parts& parts) {
        const bool folder = h.IsDirectory();
        if (folder && parts.empty())
            return Verdict::Nothing;
        if ((!options.keepDirectories || !options.keepFolders) && folder)
            return Verdict::Drop;
        // No stub makes a symbolic link.
        if (h.IsSymlink() || TooLarge(h) || !StubSupports(options.kind, h.method))
            return Verdict::LeaveOut;
        return Verdict::Keep;
    };
    std::string failedName;
    std::int16_t failure = kOk;
    // A member that cannot go into the output, or Ok.
    auto refuse = [&](const core::Header& h, Verdict v, const Parts& parts) {
        if (h.pathTooLong) {
            failedName = MemberDisplayName(h);
            failure = kNameNotWritable;
            return Status::BadHeader;
        }
        if (v == Verdict::LeaveOut && !options.leaveOut) {
            failedName = MemberDisplayName(h);
            if (TooLarge(h))
                failedName += std::string(": ") + kTooLarge;
            failure = TooLarge(h) || core::MethodSupported(h.method)
                          ? std::int16_t(kStubCannotExtract)
                          : std::int16_t(kUnsupportedMethod);
            return Status::Unsupported;
        }
        if (parts.empty() && !h.IsDirectory()) {
            failedName = MemberDisplayName(h);
            failure = kBrokenHeader;
            return Status::BadHeader;
        }
        return Status::Ok;
    };
    auto failed = [&](Status st) {
        return Fail(report, failure != kOk ? failure : CodeForStatus(int(st)), failedName);
    };
    // A member refused, or a broken header, is the failure even where another one came first
    // on the way: the headers are all read again then, without decoding.
    auto failOrRefused = [&](std::int16_t code, std::string detail) {
        failure = kOk;
        failedName.clear();
        Status st = archive->ForEach([&](const core::Header& h) {
            const Parts parts = MemberComponentsCp932(h);
            return refuse(h, verdict(h, parts), parts);
        });
        return st != Status::Ok ? failed(st) : Fail(report, code, detail);
    };

    // The output: outdir + name without its last extension + ".EXE".
    const auto& outDir = job.paths[1];
    struct stat dst {};
    if (!outDir || ::stat(outDir->c_str(), &dst) != 0 || !S_ISDIR(dst.st_mode))
        return failOrRefused(kOutputNotWritable, outArg);
    const std::string outName = OutputNameFor(archiveArg, outputName);
    std::optional<std::string> existing;
    if (!hooks.find || !hooks.find(*outDir, outName, existing))
        existing = FindIgnoringCase(*outDir, outName);
    if (existing && !options.replaceOutput)
        return failOrRefused(kOutputExists, outName);

    // Written unnamed until complete, so a failure on the way leaves nothing.
    OutputFile out(*outDir, outName);
    if (!out.Create())
        return failOrRefused(CodeForWriteErrno(out.Error()), outArg);
    const std::string image = StubBytesFor(options.kind, *stub, outName);
    out.Write(image.data(), image.size());
    // Every member is decoded, a kept one from the bytes that go into the output.
    int kept = 0, skipped = 0, members = 0, tooLarge = 0;
    bool refused = false;
    std::string buffer(1 << 16, '\0'), header;
    Parts parts;
    std::unique_ptr<core::Header> resolved;
    Status st = archive->ForEach([&](const core::Header& read) {
        // A "-lh7-" member goes out under the reading that gives its CRC: LHARK's as "-lk7-",
        // which no header rule can take for the common one. Where the rule chose the common
        // reading and the member would be kept, that reading is tried first, as it is written.
        const core::Header* h = &read;
        std::optional<Status> decoded; // the member's data already decoded to this
        bool optimistic = false;
        if (core::SharesLh7Id(read)) {
            MemberPartsCp932(read, parts);
            optimistic = read.method == core::Method::Lh7 &&
                         verdict(read, parts) == Verdict::Keep && !parts.empty();
            if (!optimistic) {
                resolved = std::make_unique<core::Header>(read);
                core::Method reading = read.method;
                decoded =
                    archive->Extract(read, core::Sink{nullptr, nullptr}, nullptr, {}, &reading);
                resolved->method = reading;
                if (reading == core::Method::Lk7)
                    __builtin_memcpy(resolved->methodId, "-lk7-", 5);
                h = resolved.get();
            }
        }
        for (;;) {
            MemberPartsCp932(*h, parts);
            Verdict v = verdict(*h, parts);
            if (Status s = refuse(*h, v, parts); s != Status::Ok) {
                refused = true;
                return s;
            }
            if (v == Verdict::Nothing)
                return Status::Ok;
            ++members;
            if (v == Verdict::Drop)
                return Status::Ok;
            if (v == Verdict::LeaveOut) {
                ++skipped;
                tooLarge += TooLarge(*h);
                if (h->IsSymlink() || TooLarge(*h) || !core::MethodSupported(h->method))
                    return Status::Ok; // left out unread: nothing here can decode it
                Status s = decoded ? *decoded : archive->Extract(*h, core::Sink{nullptr, nullptr});
                if (s != Status::Ok) {
                    failedName = MemberDisplayName(*h);
                    failure = CodeForStatus(int(s));
                }
                return s;
            }
            if (!options.keepFolders && !parts.empty())
                parts.erase(parts.begin(), parts.end() - 1);
            header.clear();
            if (!AppendHeader(*h, parts, options.headerLevel, header)) {
                failedName = MemberDisplayName(*h);
                failure = kNameNotWritable;
                return Status::BadHeader;
            }
            const std::uint64_t mark = out.Size();
            out.Write(header.data(), header.size());
            bool outOfOrder = false;
            Status s = CopyChecked(*archive, *h, out, buffer, outOfOrder);
            if (s == Status::Ok && !out.Ok())
                s = Status::WriteError;
            const bool retry = s == Status::CorruptData || s == Status::CrcMismatch;
            if (optimistic && retry && !outOfOrder && out.Ok()) {
                // Not the common stream: LHARK's, if its reading gives the CRC, and then what
                // was written for the member is taken back.
                optimistic = false;
                resolved = std::make_unique<core::Header>(read);
                resolved->method = core::Method::Lk7;
                __builtin_memcpy(resolved->methodId, "-lk7-", 5);
                if (archive->Extract(*resolved, core::Sink{nullptr, nullptr}) == Status::Ok) {
                    if (!out.CutBack(mark)) {
                        s = Status::WriteError;
                    } else {
                        h = resolved.get();
                        decoded = Status::Ok;
                        --members; // counted again under this reading
                        continue;
                    }
                }
            }
            if (s != Status::Ok) {
                failedName = MemberDisplayName(*h);
                failure = s == Status::WriteError ? CodeForWriteErrno(out.Error())
                          : outOfOrder            ? std::int16_t(kInternalError)
                                                  : CodeForStatus(int(s));
                return s;
            }
            ++kept;
            return Status::Ok;
        }
    });
    if (st != Status::Ok && (refused || failure == kOk))
        return failed(st); // what a look at the headers finds first, too
    if (st != Status::Ok)
        return failOrRefused(failure, failedName);
    std::string made = std::to_string(kept) + " of " + std::to_string(members) + " members";
    if (skipped)
        made += ", " + std::to_string(skipped) + " left out";
    if (tooLarge)
        made += " (" + std::to_string(tooLarge) + " " + kTooLarge + ")";
    // A self-extractor without a member extracts nothing: no output is one.
    if (kept == 0)
        return Fail(report, kStubCannotExtract, "no member was left: " + made);
    made = outName + ": " + made;
    out.Write("\0", 1);
    const auto code = static_cast<std::int16_t>(skipped > 32767 ? 32767 : skipped);
    struct stat file {};
    if (hooks.placing && out.Stat(file))
        hooks.placing(*outDir + (outDir->back() == '/' ? "" : "/") + outName, file, code, made);
    if (!out.Commit(options.replaceOutput, existing && *existing != outName ? *existing : ""))
        return Fail(report, CodeForWriteErrno(out.Error()), outName); // every header was fine
    report = made;
    return code;
}

} // namespace unlha
