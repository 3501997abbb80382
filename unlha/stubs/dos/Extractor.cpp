#include "Extractor.h"

#include "Console.h"
#include "DosName.h"
#include "DosStubLayout.h"
#include "DosStubMethods.h"
#include "Folders.h"
#include "OutputFile.h"
#include "unlha/stubs/common16/DosCalls.h"
#include "unlha/stubs/common16/DosTime.h"
#include "unlha/stubs/common16/OwnFile.h"

using namespace unlha::core;
using unlha::stubs::DosStubSupports;

namespace {

constexpr u32 kBufferSize = 4096;
constexpr int kPathMax = 160;
const char kTruncated[] = "archive truncated";

u8 inputBuffer[kBufferSize];
DecoderTables tables;
Header header;
char dosName[kPathMax];
char takenName[kPathMax];
char outPath[kPathMax];

void PrintMethod(const Header& h) {
    console::PrintBytes(reinterpret_cast<const char*>(h.methodId), 5);
}

void Line(const char* name, const char* text) {
    console::Print(name);
    console::Print("  ");
    console::Print(text);
    console::NewLine();
}

const char* WriteText(int error) {
    switch (error) {
    case 0:
        return "disk full";
    case dos::kWriteProtect:
        return "disk is write-protected";
    case dos::kAccessDenied:
        return "access denied";
    case dos::kCriticalFail:
        return "disk error";
    default:
        return "write error";
    }
}

bool IsFatalWrite(int error) {
    return error == 0 || error == dos::kWriteProtect || error == dos::kNotReady ||
           error == dos::kCriticalFail;
}

} // namespace

int Extractor::Run(SelfFile& archive, unsigned long firstHeader, SegmentWindow& window) {
    const Source source = archive.AsSource();
    windowSize_ = window.Size();
    fsize offset = firstHeader;
    ownfile::Set(options_.self);
    written_.Allocate();
    for (;;) {
        const Status status = ReadHeader(source, offset, header);
        if (status == Status::End)
            break;
        if (status != Status::Ok) {
            Line("", status == Status::Truncated ? kTruncated : "broken archive header");
            archiveError_ = true;
            break;
        }
        const Result result = Member(header, source, window);
        if (result == Result::Ok)
            written_.Add(dosName);
        Count(result);
        if (result == Result::WriteFatal || result == Result::ArchiveError)
            break;
        offset = header.nextOffset;
    }
    Summary();
    return ExitCode();
}

Extractor::Result Extractor::Member(const Header& h, const Source& source, SegmentWindow& window) {
    bool shortened = false;
    const int n = dossfx::MakeDosPath(h.dir, h.dirLength, h.name, h.nameLength, h.unicode,
                                      keepPaths_, dosName, sizeof dosName, &shortened);
    if (h.IsDirectory() && !h.pathTooLong) {
        if (!keepPaths_ || n <= 0)
            return Result::Folder; // nothing to make
    }
    if (n <= 0 || !folders::Join(options_.target, dosName, outPath, sizeof outPath)) {
        Line(n < 0 || h.pathTooLong ? "(long name)" : "(no name)", "skipped: unusable name");
        return Result::Skipped;
    }
    if (shortened)
        ++shortened_;
    if (shortened && !h.IsDirectory() && Taken(dosName)) {
        // Another member of this run has this name: take the first free NAME~N.EXT.
        for (int i = 0; (takenName[i] = dosName[i]) != 0; ++i)
            ;
        for (unsigned k = 1;; ++k) {
            if (dossfx::NumberedName(takenName, k, dosName, sizeof dosName) < 0 ||
                !folders::Join(options_.target, dosName, outPath, sizeof outPath)) {
                Line(takenName, "skipped: no free short name");
                return Result::Skipped;
            }
            if (!Taken(dosName))
                break;
        }
        console::Print(takenName);
        console::Print(" -> ");
        console::Print(dosName);
        console::NewLine();
    }
    if (h.IsDirectory()) {
        if (!folders::Make(outPath, true)) {
            Line(dosName, "cannot make the folder");
            return Result::WriteError;
        }
        console::Print(dosName);
        console::Print("\\");
        Line("", "OK");
        return Result::Folder;
    }
    if (ownfile::Is(outPath)) {
        Line(dosName, "skipped: is this program");
        return Result::Skipped;
    }
    if (!DosStubSupports(h.method)) {
        console::Print(dosName);
        console::Print("  skipped: method ");
        PrintMethod(h);
        console::Print(" is not supported");
        console::NewLine();
        return Result::Skipped;
    }
    if (MethodWindowSize(h.method) > windowSize_) {
        Line(dosName, "skipped: not enough memory");
        return Result::Skipped;
    }
    if (keepPaths_ && !folders::Make(outPath, false)) {
        Line(dosName, "cannot make the folder");
        return Result::WriteError;
    }
    const int attributes = dos::GetAttributes(outPath);
    if (attributes >= 0) {
        if (attributes & dos::kDirectory) {
            Line(dosName, "a folder is in the way");
            return Result::WriteError;
        }
        if (!MayReplace(dosName)) {
            Line(dosName, "not replaced");
            return Result::Declined;
        }
    }
    return WriteMember(h, source, window, outPath);
}

Extractor::Result Extractor::WriteMember(const Header& h, const Source& source,
                                         SegmentWindow& window, const char* path) {
    const int handle = outfile::Create(path);
    if (handle < 0) {
        Line(dosName,
             -handle == dos::kWriteProtect ? "disk is write-protected" : "cannot create the file");
        return IsFatalWrite(-handle) ? Result::WriteFatal : Result::WriteError;
    }

    const u32 need = MethodWindowSize(h.method);
    window.Start(handle, need ? need : windowSize_);
    const Status status = ExtractMember(h, source, inputBuffer, kBufferSize, tables, window);
    if (status == Status::Ok) {
        const unsigned long stamp = h.hasDosTime    ? h.dosTime
                                    : h.hasUnixTime ? dos::TimeFromUnix(h.unixTime)
                                                    : 0;
        if (stamp)
            dos::SetFileTime(handle, dos::u16(stamp), dos::u16(stamp >> 16));
    }
    const bool closed = dos::Close(handle) >= 0;
    if (status == Status::Ok && closed) {
        const int renamed = outfile::Commit(path);
        if (renamed < 0) {
            Line(dosName, "cannot replace the file");
            return IsFatalWrite(-renamed) ? Result::WriteFatal : Result::WriteError;
        }
        if (h.attribute & 0x07)
            dos::SetAttributes(path, h.attribute & 0x27);
        Line(dosName, "OK");
        return Result::Ok;
    }
    outfile::Discard();
    switch (status) {
    case Status::CrcMismatch:
        Line(dosName, "CRC error");
        return Result::DataError;
    case Status::CorruptData:
        Line(dosName, "data is broken");
        return Result::DataError;
    case Status::Truncated:
        Line(dosName, kTruncated);
        return Result::ArchiveError;
    case Status::ReadError:
        Line(dosName, "read error");
        return Result::ArchiveError;
    default:
        break;
    }
    const int error = status == Status::WriteError ? window.Error() : dos::kAccessDenied;
    Line(dosName, WriteText(error));
    return IsFatalWrite(error) ? Result::WriteFatal : Result::WriteError;
}

// Whether this run has written a file of this name. Once the record is full, every file
// that exists counts as written, so that nothing is replaced by a name made unique.
bool Extractor::Taken(const char* name) {
    if (written_.Has(name))
        return true;
    return written_.Overflowed() && folders::Join(options_.target, name, outPath, sizeof outPath) &&
           dos::GetAttributes(outPath) >= 0;
}

bool Extractor::MayReplace(const char* name) {
    if (options_.overwriteAll || !askAll_)
        return true;
    console::Print(name);
    console::Print(" exists. Replace? (Y/N/A) ");
    int answer = 'N';
    for (int tries = 0; tries < 32; ++tries) {
        const int key = dos::ReadKey();
        const int c = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
        if (c == 'Y' || c == 'N' || c == 'A') {
            answer = c;
            break;
        }
        if (c == 27 || c == 3 || c == 0x1A)
            break;
    }
    const char echo[2] = {static_cast<char>(answer), 0};
    console::Print(echo);
    console::NewLine();
    if (answer == 'A')
        askAll_ = false;
    return answer != 'N';
}

void Extractor::Count(Result result) {
    switch (result) {
    case Result::Ok:
        ++extracted_;
        break;
    case Result::Folder:
        break;
    case Result::Declined:
        ++declined_;
        break;
    case Result::Skipped:
        ++skipped_;
        break;
    case Result::DataError:
        ++failed_;
        dataError_ = true;
        break;
    case Result::WriteError:
    case Result::WriteFatal:
        ++failed_;
        writeError_ = true;
        break;
    case Result::ArchiveError:
        ++failed_;
        archiveError_ = true;
        break;
    }
}

namespace {

void Part(unsigned long count, const char* text) {
    if (count) {
        console::Print(", ");
        console::PrintNumber(count);
        console::Print(text);
    }
}

} // namespace

void Extractor::Summary() {
    console::PrintNumber(extracted_);
    console::Print(extracted_ == 1 ? " file extracted" : " files extracted");
    Part(declined_, " not replaced");
    Part(skipped_, " skipped");
    Part(failed_, " failed");
    Part(shortened_, " shortened to 8.3");
    console::Print(".\r\n");
}

int Extractor::ExitCode() const {
    using namespace unlha::stubs;
    if (archiveError_)
        return kDosExitArchive;
    if (writeError_)
        return kDosExitWrite;
    if (dataError_)
        return kDosExitCrc;
    if (skipped_)
        return kDosExitSkipped;
    return kDosExitOk;
}
