#include "OutputFile.h"

#include "unlha/core/SafePath.h"
#include "unlha/stubs/common16/DosCalls.h"

namespace outfile {
namespace {

char temp[176];

// The length of the folder part of path, with its "\" or "X:".
int FolderLength(const char* path) {
    const auto* p = reinterpret_cast<const unlha::core::u8*>(path);
    unlha::core::u32 end = p[0] && p[1] == ':' ? 2 : 0;
    for (unlha::core::u32 i = end; p[i]; i += unlha::core::CharWidth(p, i, 0xFFFF, false)) {
        if (p[i] == '\\')
            end = i + 1;
    }
    return static_cast<int>(end);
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
