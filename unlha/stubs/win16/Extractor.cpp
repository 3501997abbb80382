#include "Extractor.h"

#include "DosPath.h"
#include "DosTime.h"
#include "Text.h"
#include "Win16Api.h"
#include "unlha/stubs/common/MemberWalk.h"
#include "unlha/stubs/common16/DosCalls.h"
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

int LastSeparator(const char* path) {
    int cut = -1;
    for (int i = 0; path[i]; ++i)
        if (path[i] == '\\')
            cut = i;
    return cut;
}

} // namespace

bool MakeFolders(char* path) {
    if (IsFolder(path))
        return true;
    int cut = LastSeparator(path);
    if (cut > 0 && path[cut - 1] != ':' && path[cut - 1] != '\\') {
        path[cut] = 0;
        bool ok = MakeFolders(path);
        path[cut] = '\\';
        if (!ok)
            return false;
    }
    return dos::MakeDir(path) >= 0 || IsFolder(path);
}

bool Extractor::Count(unsigned& files) {
    return stubwalk::CountFiles(source_, start_, g_header, files) == Status::Ok;
}

void Extractor::Run(const char* folder, const char* self, bool ask, Outcome& out) {
    ownfile::Set(self);
    const int folderLength = text::Length(folder);
    for (fsize offset = start_;;) {
        Header& h = g_header;
        out.status = stubwalk::Next(source_, offset, h);
        if (out.status == Status::End) {
            out.status = Status::Ok;
            return;
        }
        if (out.status != Status::Ok) {
            out.problem = Problem::BadArchive;
            return;
        }
        g_path[0] = 0;
        text::Append(g_path, sizeof g_path, folder);
        text::Append(g_path, sizeof g_path, "\\");
        int n = MemberDosPath(h, g_path + folderLength + 1,
                              static_cast<int>(sizeof g_path) - folderLength - 1 - 13);
        if (n < 0) {
            out.problem = Problem::BadName;
            return;
        }
        out.member[0] = 0;
        text::Append(out.member, sizeof out.member, g_path + folderLength + 1);
        if (h.IsDirectory()) {
            if (!MakeFolders(g_path)) {
                out.problem = Problem::NoFolder;
                return;
            }
            continue;
        }
        if (ownfile::Is(g_path)) {
            ++out.own;
            continue;
        }
        int cut = LastSeparator(g_path);
        g_path[cut] = 0;
        bool folderOk = MakeFolders(g_path);
        g_path[cut] = '\\';
        if (!folderOk) {
            out.problem = Problem::NoFolder;
            return;
        }
        int attributes = dos::GetAttributes(g_path);
        if (attributes >= 0) {
            if (attributes & dos::kDirectory) {
                out.problem = Problem::CannotWrite;
                return;
            }
            if (ask) {
                g_text[0] = 0;
                text::Append(g_text, sizeof g_text, g_path);
                text::Append(g_text, sizeof g_text, "\n\nThis file exists already. Replace it?");
                u16 answer = win16::MessageBox(g_text, caption_,
                                               win16::kMbYesNoCancel | win16::kMbIconQuestion);
                if (answer == win16::kIdCancel) {
                    out.problem = Problem::Cancelled;
                    return;
                }
                if (answer != win16::kIdYes) {
                    ++out.skipped;
                    continue;
                }
            }
        }
        if (!Member(h, g_path, cut, out))
            return;
        ++out.written;
    }
}

// Decodes into a new temporary file next to `path` and renames it over `path`.
bool Extractor::Member(const Header& h, char* path, int cut, Outcome& out) {
    if (!MethodSupported(h.method)) {
        out.problem = Problem::BadMember;
        out.status = Status::Unsupported;
        return false;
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
    if (handle < 0) {
        out.problem = Problem::CannotWrite;
        return false;
    }
    u32 size = MethodWindowSize(h.method);
    window_.Start(handle, size ? size : 0x10000);
    out.status = ExtractMember(h, source_, g_buffer, sizeof g_buffer, g_tables, window_);
    if (out.status == Status::Ok) {
        u32 stamp = h.hasDosTime ? h.dosTime : h.hasUnixTime ? DosTimeFromUnix(h.unixTime) : 0;
        if (stamp)
            dos::SetFileTime(handle, static_cast<u16>(stamp), static_cast<u16>(stamp >> 16));
    }
    bool closed = dos::Close(handle) >= 0;
    if (out.status != Status::Ok || !closed) {
        dos::Delete(g_temp);
        out.problem = out.status == Status::WriteError || out.status == Status::Ok
                          ? Problem::CannotWrite
                          : Problem::BadMember;
        return false;
    }
    if (dos::GetAttributes(path) >= 0) {
        dos::SetAttributes(path, 0);
        dos::Delete(path);
    }
    if (dos::Rename(g_temp, path) < 0) {
        dos::Delete(g_temp);
        out.problem = Problem::CannotWrite;
        return false;
    }
    u16 keep = h.attribute & (dos::kReadOnly | dos::kHidden | dos::kSystem);
    if (keep)
        dos::SetAttributes(path, keep);
    return true;
}
