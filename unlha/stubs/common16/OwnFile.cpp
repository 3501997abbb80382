#include "unlha/stubs/common16/OwnFile.h"

namespace ownfile {
namespace {

char self[128];
char other[128];

bool IsLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// DOS's full name for path, in 128 bytes at ES:DI (ES is DS here); false when DOS cannot
// make one. A name that fills the buffer without its end is no name.
bool FullName(const char* path, char* out) {
    bool failed;
    unsigned short ax = 0x6000;
    out[0] = 0; // a DOS that leaves the buffer alone gives no name
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "S"(path), "D"(out) : "memory");
    for (unsigned i = 0; i < sizeof other; ++i)
        if (!out[i])
            return !failed && i > 0;
    return false;
}

} // namespace

void Set(const char* path) {
    if (!FullName(path, self))
        self[0] = 0;
}

bool Is(const char* path) {
    if (!self[0] || !FullName(path, other))
        return false;
    bool trail = false; // the second byte of a CP932 character is not a letter
    for (int i = 0;; ++i) {
        const unsigned char a = self[i];
        const unsigned char b = other[i];
        const unsigned char lower = a | 0x20;
        if (a != b && (trail || lower != (b | 0x20) || lower < 'a' || lower > 'z'))
            return false;
        if (!a)
            return true;
        trail = !trail && IsLead(a);
    }
}

} // namespace ownfile
