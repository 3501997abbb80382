#include "CommandLine.h"

#include "unlha/stubs/common16/DosCalls.h"

namespace {

// The PSP is this program's data segment: the command tail is at 80h, the environment
// segment at 2Ch.
const unsigned char* PspByte(unsigned offset) {
    const unsigned char* p;
    asm("" : "=r"(p) : "0"(offset));
    return p;
}

void FindSelf(char* out, int capacity) {
    out[0] = 0;
    const unsigned short* envWord = reinterpret_cast<const unsigned short*>(PspByte(0x2C));
    const dos::u16 env = *envWord;
    if (!env)
        return;
    // The variables end with an empty one; a word count and the program's path follow.
    unsigned at = 0;
    while (at < 0x8000 && dos::PeekFar(env, dos::u16(at))) {
        while (at < 0x8000 && dos::PeekFar(env, dos::u16(at)))
            ++at;
        ++at;
    }
    at += 1;
    if (dos::PeekFar(env, dos::u16(at)) == 0 && dos::PeekFar(env, dos::u16(at + 1)) == 0)
        return;
    at += 2;
    int n = 0;
    for (; n + 1 < capacity; ++n) {
        const char c = static_cast<char>(dos::PeekFar(env, dos::u16(at + unsigned(n))));
        if (!c)
            break;
        out[n] = c;
    }
    out[n] = 0;
}

} // namespace

void CommandLine::Parse() {
    target[0] = 0;
    overwriteAll = false;
    help = false;
    bad = false;
    FindSelf(self, kPathMax);

    // Words are separated by blanks, and a switch also starts a new word.
    const unsigned char* tail = PspByte(0x80);
    const char* p = reinterpret_cast<const char*>(tail + 1);
    const char* end = p + (tail[0] < 127 ? tail[0] : 127);
    while (p < end && *p != '\r') {
        if (*p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        const char* word = p++;
        while (p < end && *p != ' ' && *p != '\t' && *p != '\r' && *p != '/')
            ++p;
        const int n = static_cast<int>(p - word);
        if (word[0] == '/') {
            const char c = static_cast<char>(n == 2 ? word[1] | 0x20 : 0);
            overwriteAll |= c == 'y';
            help |= c == '?';
            bad |= c != 'y' && c != '?';
        } else if (!target[0] && n < kPathMax) {
            for (int k = 0; k < n; ++k)
                target[k] = word[k];
            target[n] = 0;
        } else {
            bad = true;
        }
    }
}
