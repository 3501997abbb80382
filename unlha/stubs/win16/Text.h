#pragma once

// Bounded string building for the messages and paths of the stub.
namespace text {

int Length(const char* s);
// Appends `s` to the NUL-terminated `to` of `capacity` bytes; false when it was cut.
bool Append(char* to, int capacity, const char* s);
bool AppendNumber(char* to, int capacity, unsigned long n);

} // namespace text
