#pragma once

// Bounded string building for the messages and paths of the stub.
namespace text {

int Length(const char* s);
// Appends `s` to the NUL-terminated `to` of `capacity` bytes; false when it was cut.
bool Append(char* to, int capacity, const char* s);
bool AppendNumber(char* to, int capacity, unsigned long n);
// The byte after the character at `s`: double-byte characters of the system's code page are
// stepped over whole, so that their second byte is never taken for a '\'.
const char* Next(const char* s);
// The offset of the last '\' of `s`, or -1.
int LastSeparator(const char* s);

} // namespace text
