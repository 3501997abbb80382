#include "Extractor.h"

#include "DosPath.h"
#include "Text.h"
#include "Win16Api.h"
#include "unlha/stubs/common/MemberWalk.h"
#include "unlha/stubs/common16/DosCalls.h"
#include "unlha/stubs/common16/DosTime.h"
#include "unlha/stubs/common16/OwnFile.h"

using namespace unlha::core;

namespace {

u8 g_buffer[4096];
DecoderTables g_tables;
Header g_header;
char g_path[260];
char g_temp[260];
char g_text[400];

bool IsFolder(const char* path) {
    int a = dos::GetAttributes(path);
    return a >= 0 && (a & dos::kDirectory);
}

} // namespace

bool MakeFolders(char* path) {
    if (IsFolder(path))
        return true;
    // Each parent in turn, from the top; "C:\" and "\\server" are never made.
    char before = 0; // the character before p, or 0 after a double-byte one
    for (char* p = path; *p;) {
        char* next = p + (text::Next(p) - p);
        if (*p == '\\' && p > path && before != ':' && before != '\\') {
            *p = 0;
            if (!IsFolder(path))
                dos::MakeDir(path);
            *p = '\\';
        }
        before = next - p == 1 ? *p : 0;
        p = next;
    }
    return dos::MakeDir(path) >= 0 || IsFolder(path);
}

bool Extractor::Count(unsigned& files) {
    return stubwalk::CountFiles(source_, start_, g_header, files) == Status::Ok;
}

void Extractor::Run(const char* folder, const char* self, bool ask, Outcome& out) {
    ownfile::Set(self);
    const int folderLength = text::Length(folder);
    const int room = static_cast<int>(sizeof g_path) - folderLength - 1 - 13; // for "\VBX$n.TMP"
    if (room <= 0) {
        out.problem = Problem::BadName;
        return;
    }
    char* const name = g_path + folderLength + 1;
    for (fsize offset = start_;;) {
        const Status status = stubwalk::Next(source_, offset, g_header);
        if (status == Status::End)
            return;
        Problem problem = Problem::BadArchive;
        Status why = status;
        if (status == Status::Ok) {
            g_path[0] = 0;
            text::Append(g_path, sizeof g_path, folder);
            text::Append(g_path, sizeof g_path, "\\");
            problem = Problem::BadName;
            if (MemberDosPath(g_header, name, room) < 0)
                g_path[0] = 0;
            else
                problem = Member(g_header, ask, out, why);
        }
        if (problem == Problem::None)
            continue;
        if (out.problem == Problem::None) {
            out.problem = problem;
            out.status = why;
            out.member[0] = 0;
            if (g_path[0])
                text::Append(out.member, sizeof out.member, name);
        }
        if (problem == Problem::BadArchive || problem == Problem::Cancelled)
            return;
        ++out.failed;
    }
}

// Extracts `h` to g_path: None also for a member left out or not replaced, otherwise what went
// wrong (with the core's `status` for a member that does not decode).
Extractor::Problem Extractor::Member(const Header& h, bool ask, Outcome& out, Status& status) {
    char* path = g_path;
    if (h.IsDirectory())
        return MakeFolders(path) ? Problem::None : Problem::NoFolder;
    if (ownfile::Is(path)) {
        ++out.own;
        return Problem::None;
    }
    int cut = text::LastSeparator(path);
    path[cut] = 0;
    bool folderOk = MakeFolders(path);
    path[cut] = '\\';
    if (!folderOk)
        return Problem::NoFolder;
    int attributes = dos::GetAttributes(path);
    if (attributes >= 0) {
        if (attributes & dos::kDirectory)
            return Problem::CannotWrite;
        if (ask) {
            g_text[0] = 0;
            text::Append(g_text, sizeof g_text, path);
            text::Append(g_text, sizeof g_text, "\n\nThis file exists already. Replace it?");
            u16 answer =
                win16::MessageBox(g_text, caption_, win16::kMbYesNoCancel | win16::kMbIconQuestion);
            if (answer == win16::kIdCancel)
                return Problem::Cancelled;
            if (answer != win16::kIdYes) {
                ++out.skipped;
                return Problem::None;
            }
        }
    }
    const Problem problem = Write(h, path, cut, status);
    if (problem == Problem::None)
        ++out.written;
    return problem;
}

// Decodes into a new temporary file next to `path` and renames it over `path`.
Extractor::Problem Extractor::Write(const Header& h, char* path, int cut, Status& status) {
    if (!MethodSupported(h.method)) {
        status = Status::Unsupported;
        return Problem::BadMember;
    }
    int handle = -1;
    for (unsigned k = 0; k < 1000 && handle < 0; ++k) {
        g_temp[0] = 0;
        path[cut] = 0;
        text::Append(g_temp, sizeof g_temp, path);
        path[cut] = '\\';
        text::Append(g_temp, sizeof g_temp, "\\VBX$");
        text::AppendNumber(g_temp, sizeof g_temp, k);
        text::Append(g_temp, sizeof g_temp, ".TMP");
        handle = dos::CreateNew(g_temp);
        if (handle < 0 && handle != -dos::kFileExists)
            break;
    }
    if (handle < 0)
        return Problem::CannotWrite;
    u32 size = MethodWindowSize(h.method);
    window_.Start(handle, size ? size : 0x10000);
    status = ExtractMember(h, source_, g_buffer, sizeof g_buffer, g_tables, window_);
    if (status == Status::Ok) {
        u32 stamp = h.hasDosTime ? h.dosTime : h.hasUnixTime ? dos::TimeFromUnix(h.unixTime) : 0;
        if (stamp)
            dos::SetFileTime(handle, static_cast<u16>(stamp), static_cast<u16>(stamp >> 16));
    }
    bool closed = dos::Close(handle) >= 0;
    if (status != Status::Ok || !closed) {
        dos::Delete(g_temp);
        return status == Status::WriteError || status == Status::Ok ? Problem::CannotWrite
                                                                    : Problem::BadMember;
    }
    if (dos::GetAttributes(path) >= 0) {
        dos::SetAttributes(path, 0);
        dos::Delete(path);
    }
    if (dos::Rename(g_temp, path) < 0) {
        dos::Delete(g_temp);
        return Problem::CannotWrite;
    }
    u16 keep = h.attribute & (dos::kReadOnly | dos::kHidden | dos::kSystem);
    if (keep)
        dos::SetAttributes(path, keep);
    return Problem::None;
}
