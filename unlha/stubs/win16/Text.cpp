#include "Text.h"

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

} // namespace text
