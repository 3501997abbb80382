#pragma once

#include "unlha/core/Header.h"

namespace vbsfx {

// The member's path below the extraction folder in UTF-16, with '\' between components:
// the core's safe path, decoded from UTF-8 (unicode names), CP932, or Latin-1 when the bytes
// are not CP932. Characters Windows does not allow in names become '_', and a component that
// names a device (CON, NUL, COM1, CONIN$..., also "CON .TXT") gets a leading '_'. Trailing
// dots and blanks of a component are dropped, and so are components left empty. Returns the
// length, or -1 when nothing usable is left or it does not fit.
int MemberName(const unlha::core::Header& header, wchar_t* out, int capacity);

} // namespace vbsfx
