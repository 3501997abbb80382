#include "Console.h"

#include "unlha/stubs/common16/DosCalls.h"

namespace console {

void PrintBytes(const char* text, int length) {
    if (length > 0)
        dos::Write(1, text, dos::u16(length));
}

void Print(const char* text) {
    int n = 0;
    while (text[n])
        ++n;
    PrintBytes(text, n);
}

void PrintNumber(unsigned long value) {
    char digits[12];
    int at = sizeof digits;
    do {
        digits[--at] = char('0' + value % 10);
        value /= 10;
    } while (value);
    PrintBytes(digits + at, int(sizeof digits) - at);
}

void NewLine() {
    PrintBytes("\r\n", 2);
}

} // namespace console
