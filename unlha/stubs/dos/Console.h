#pragma once

// Text output on standard output, so that it can be redirected.
namespace console {

void Print(const char* text);
void PrintBytes(const char* text, int length);
void PrintNumber(unsigned long value);
void NewLine();

} // namespace console
