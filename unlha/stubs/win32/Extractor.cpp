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

bool MakeFolders(wchar_t* path) {
    if (IsFolder(path))
        return true;
    // Each parent in turn, from the top; roots ("C:\", "\\server") are never made.
    for (int i = 1; path[i]; ++i) {
        if (path[i] != L'\\' || path[i - 1] == L':' || path[i - 1] == L'\\')
            continue;
        path[i] = 0;
        if (!IsFolder(path))
            CreateDirectoryW(path, nullptr);
        path[i] = L'\\';
    }
    return CreateDirectoryW(path, nullptr) || IsFolder(path);
}

bool Extractor::Count(int& files, Status& status) const {
    status = stubwalk::CountFiles(source_, start_, g_header, files);
    return status == Status::Ok;
}

void Extractor::Run(const wchar_t* folder, ReplaceQuestion ask, void* context, Outcome& out) {
    static wchar_t path[MAX_PATH * 2];
    const int folderLength = lstrlenW(folder);
    fsize offset = start_;
    for (;;) {
        const Status status = stubwalk::Next(source_, offset, g_header);
        if (status == Status::End)
            return;
        Problem problem = Problem::BadArchive;
        Status why = status;
        if (status == Status::Ok) {
            lstrcpyW(path, folder);
            path[folderLength] = L'\\';
            int n = MemberName(g_header, path + folderLength + 1, MAX_PATH * 2 - folderLength - 1);
            problem = n < 0 || folderLength + 1 + n >= MAX_PATH
                          ? Problem::BadName
                          : Member(path, ask, context, out, why);
        }
        if (problem == Problem::None)
            continue;
        if (out.problem == Problem::None) {
            out.problem = problem;
            out.status = why;
            lstrcpyW(out.member, problem == Problem::BadName || problem == Problem::BadArchive
                                     ? L""
                                     : path + folderLength + 1);
        }
        if (problem == Problem::BadArchive || problem == Problem::Cancelled)
            return;
        ++out.failed;
    }
}

// Extracts g_header to `path`: None also for a member left out or not replaced, otherwise
// what went wrong (with the core's `status` for a member that does not decode).
Problem Extractor::Member(wchar_t* path, ReplaceQuestion ask, void* context, Outcome& out,
                          Status& status) {
    const Header& h = g_header;
    if (h.IsDirectory())
        return MakeFolders(path) ? Problem::None : Problem::NoFolder;
    if (own_.Is(path)) {
        ++out.own;
        return Problem::None;
    }
    if (!MethodSupported(h.method)) {
        status = Status::Unsupported;
        return Problem::BadMember;
    }
    int cut = ParentEnd(path);
    path[cut] = 0;
    bool folderOk = MakeFolders(path);
    path[cut] = L'\\';
    if (!folderOk)
        return Problem::NoFolder;
    DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return Problem::CannotWrite;
        Answer a = ask ? ask(context, path) : Answer::Yes;
        if (a == Answer::Cancel)
            return Problem::Cancelled;
        if (a == Answer::No) {
            ++out.skipped;
            return Problem::None;
        }
    }
    OutputFile file;
    path[cut] = 0;
    bool created = file.Create(path);
    path[cut] = L'\\';
    if (!created)
        return Problem::CannotWrite;
    u32 size = MethodWindowSize(h.method);
    PlainWindow window(g_window, size ? size : sizeof g_window, file.AsSink());
    status = ExtractMember(h, source_, g_buffer, sizeof g_buffer, g_tables, window);
    if (status != Status::Ok)
        return status == Status::WriteError ? Problem::CannotWrite : Problem::BadMember;
    if (!file.Commit(path, h))
        return Problem::CannotWrite;
    ++out.written;
    return Problem::None;
}

} // namespace vbsfx
