#pragma once

// Folder paths on DOS: joining, and creating every missing folder of a path.
namespace folders {

// Drops a trailing "\" unless the path is a root ("\" or "X:\").
void TrimSeparator(char* path);

// out = folder + "\" + name; false when it does not fit.
bool Join(const char* folder, const char* name, char* out, int capacity);

// Creates the folders along path: all of them, or all but the last part (a file's parents).
// True when the deepest one wanted is there afterwards.
bool Make(char* path, bool includeLast);

} // namespace folders
