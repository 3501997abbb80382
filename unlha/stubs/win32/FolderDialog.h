#pragma once

#include <windows.h>

namespace vbsfx {

// A small modal dialog, titled `caption`, where the user types the target folder or picks it
// with "参照..." (the shell's folder choice). `folder` (MAX_PATH) holds the current folder on
// entry and the choice on return. False when the user cancels.
bool AskFolder(const wchar_t* caption, wchar_t* folder);

} // namespace vbsfx
