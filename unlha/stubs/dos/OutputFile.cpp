#include "OutputFile.h"

#include "unlha/stubs/common16/DosCalls.h"

namespace outfile {
namespace {

char temp[176];

bool IsLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The length of the folder part of path, with its "\" or "X:".
int FolderLength(const char* path) {
    int end = path[0] && path[1] == ':' ? 2 : 0;
    for (int i = end; path[i]; ++i) {
        if (IsLead(static_cast<unsigned char>(path[i])) && path[i + 1])
            ++i;
        else if (path[i] == '\\')
            end = i + 1;
    }
    return end;
}

void Name(const char* path, unsigned k) {
    int n = FolderLength(path);
    for (int i = 0; i < n; ++i)
        temp[i] = path[i];
    for (const char* s = "VBX$"; *s;)
        temp[n++] = *s++;
    char digits[5];
    int d = 0;
    do {
        digits[d++] = static_cast<char>('0' + k % 10);
        k /= 10;
    } while (k);
    while (d)
        temp[n++] = digits[--d];
    for (const char* s = ".TMP"; *s;)
        temp[n++] = *s++;
    temp[n] = 0;
}

} // namespace

int Create(const char* path) {
    int handle = -dos::kFileExists;
    for (unsigned k = 0; k < 1000 && handle == -dos::kFileExists; ++k) {
        Name(path, k);
        handle = dos::CreateNew(temp);
    }
    if (handle < 0)
        temp[0] = 0;
    return handle;
}

int Commit(const char* path) {
    if (dos::GetAttributes(path) >= 0) {
        dos::SetAttributes(path, 0);
        dos::Delete(path);
    }
    const int result = dos::Rename(temp, path);
    if (result < 0)
        Discard();
    temp[0] = 0;
    return result < 0 ? result : 0;
}

void Discard() {
    if (temp[0])
        dos::Delete(temp);
    temp[0] = 0;
}

} // namespace outfile
