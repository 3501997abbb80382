#include "Text.h"

#include "Win16Api.h"

namespace text {

int Length(const char* s) {
    int n = 0;
    while (s[n])
        ++n;
    return n;
}

bool Append(char* to, int capacity, const char* s) {
    int n = Length(to);
    while (*s && n + 1 < capacity)
        to[n++] = *s++;
    to[n] = 0;
    return *s == 0;
}

bool AppendNumber(char* to, int capacity, unsigned long n) {
    char digits[12];
    int i = sizeof digits - 1;
    digits[i] = 0;
    do {
        digits[--i] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    return Append(to, capacity, digits + i);
}

const char* Next(const char* s) {
    return s + (s[1] && win16::IsDbcsLeadByte(static_cast<unsigned char>(s[0])) ? 2 : 1);
}

int LastSeparator(const char* s) {
    int cut = -1;
    for (const char* p = s; *p; p = Next(p))
        if (*p == '\\')
            cut = static_cast<int>(p - s);
    return cut;
}

} // namespace text
