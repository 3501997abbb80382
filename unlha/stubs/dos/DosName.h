#pragma once

// Member names made safe for DOS. Freestanding, so that the host tests can compile it too.
namespace dossfx {

struct NameFix {
    bool shortened; // a part was longer than 8.3 and was cut the way DOS cuts it
    bool replaced;  // bytes that CP932 or DOS cannot take were written as "_"
};

// Turns a member path (separators "\", "/" or 0xFF; CP932 bytes) into a relative DOS path with
// "\" separators. Drive letters, leading separators, "." and ".." go; with keepPaths false only
// the last part is kept. Returns the length written to out (NUL-terminated), 0 when nothing
// usable is left, or -1 when out is too small.
int MakeDosPath(const unsigned char* name, int length, bool keepPaths, char* out, int outSize,
                NameFix* fix);

} // namespace dossfx
