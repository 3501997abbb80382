#pragma once

// A member's file while it is written: a new temporary file in the folder of its final name,
// which takes that name only once the member is complete. One at a time.
namespace outfile {

// Creates a new file "VBX$n.TMP" beside `path`; returns its handle, or minus the DOS error.
int Create(const char* path);

// Removes an existing file at `path` (read-only or not) and renames the temporary file to it.
// On failure the temporary file is removed and the result is minus the DOS error.
int Commit(const char* path);

// Removes the temporary file.
void Discard();

} // namespace outfile
