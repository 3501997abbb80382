#pragma once

// This program's own file, so that no member replaces it while it is being read. Paths are
// compared in the form DOS gives them (int 21h AH=60h: absolute, "." and ".." resolved,
// SUBST and JOIN undone), without regard to case.
namespace ownfile {

void Set(const char* path);
bool Is(const char* path);

} // namespace ownfile
