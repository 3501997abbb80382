#include "Extractor.h"

#include "MemberName.h"
#include "OutputFile.h"
#include "unlha/core/Lzh.h"
#include "unlha/stubs/common/MemberWalk.h"

namespace vbsfx {

using namespace unlha::core;

namespace {

u8 g_buffer[16384];
u8 g_window[65536];
DecoderTables g_tables;
Header g_header;

bool IsFolder(const wchar_t* path) {
    DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Cuts `path` at its last '\' and returns the cut position, or -1.
int ParentEnd(const wchar_t* path) {
    int cut = -1;
    for (int i = 0; path[i]; ++i)
        if (path[i] == L'\\')
            cut = i;
    return cut;
}

} // namespace

bool MakeFolders(const wchar_t* path) {
    if (IsFolder(path))
        return true;
    static wchar_t work[MAX_PATH * 2];
    if (lstrlenW(path) >= MAX_PATH * 2)
        return false;
    lstrcpyW(work, path);
    int cut = ParentEnd(work);
    if (cut > 0 && work[cut - 1] != L':' && work[cut - 1] != L'\\') {
        work[cut] = 0;
        if (!MakeFolders(work))
            return false;
    }
    return CreateDirectoryW(path, nullptr) || IsFolder(path);
}

bool Extractor::Count(int& files, Status& status) const {
    status = stubwalk::CountFiles(source_, start_, g_header, files);
    return status == Status::Ok;
}

void Extractor::Run(const wchar_t* folder, ReplaceQuestion ask, void* context, Outcome& out) {
    static wchar_t name[MAX_PATH * 2];
    static wchar_t path[MAX_PATH * 2];
    const int folderLength = lstrlenW(folder);
    fsize offset = start_;
    for (;;) {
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
        int n = MemberName(h, name, MAX_PATH * 2);
        if (n < 0 || folderLength + 1 + n >= MAX_PATH) {
            out.problem = Problem::BadName;
            return;
        }
        lstrcpyW(out.member, name);
        lstrcpyW(path, folder);
        path[folderLength] = L'\\';
        lstrcpyW(path + folderLength + 1, name);
        if (h.IsDirectory()) {
            if (!MakeFolders(path)) {
                out.problem = Problem::NoFolder;
                return;
            }
            continue;
        }
        if (own_.Is(path)) {
            ++out.own;
            continue;
        }
        if (!MethodSupported(h.method)) {
            out.problem = Problem::BadMember;
            out.status = Status::Unsupported;
            return;
        }
        int cut = ParentEnd(path);
        path[cut] = 0;
        bool folderOk = MakeFolders(path);
        path[cut] = L'\\';
        if (!folderOk) {
            out.problem = Problem::NoFolder;
            return;
        }
        DWORD attributes = GetFileAttributesW(path);
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
                out.problem = Problem::CannotWrite;
                return;
            }
            Answer a = ask ? ask(context, path) : Answer::Yes;
            if (a == Answer::Cancel) {
                out.problem = Problem::Cancelled;
                return;
            }
            if (a == Answer::No) {
                ++out.skipped;
                continue;
            }
        }
        OutputFile file;
        path[cut] = 0;
        bool created = file.Create(path);
        path[cut] = L'\\';
        if (!created) {
            out.problem = Problem::CannotWrite;
            return;
        }
        u32 size = MethodWindowSize(h.method);
        PlainWindow window(g_window, size ? size : sizeof g_window, file.AsSink());
        out.status = ExtractMember(h, source_, g_buffer, sizeof g_buffer, g_tables, window);
        if (out.status != Status::Ok) {
            out.problem =
                out.status == Status::WriteError ? Problem::CannotWrite : Problem::BadMember;
            return;
        }
        if (!file.Commit(path, h)) {
            out.problem = Problem::CannotWrite;
            return;
        }
        ++out.written;
    }
}

} // namespace vbsfx
