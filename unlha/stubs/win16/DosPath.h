#pragma once

#include "unlha/core/Header.h"

// The member's path below the extraction folder as DOS bytes with '\' separators: the core's
// safe path, then characters DOS and Windows do not take ('<', '>', ':', '"', '|', '?', '*',
// control characters) become '_' (never the second byte of a CP932 character), trailing dots
// and blanks of each part go, empty parts go, and a part that names a device (CON, CONIN$,
// "CON .TXT"...) gets a leading '_'. Windows on another code page than 932 splits at every
// '\' byte; seen that way too, a part that names a device gets a leading '_' and one of dots
// only refuses the name. Returns the length, or -1 when nothing is left or it does not fit.
int MemberDosPath(const unlha::core::Header& header, char* out, int capacity);
