#pragma once

#include "settings/AppSettings.h"
#include "sfx/ArchiverLibrary.h"

#include <string>

namespace vellum::sfx {

// The file name of the LZH library in the system folder.
inline constexpr const char* kLzhLibraryName = "UNLHA.DLL";

// The system folder (native path) where the archiver libraries live.
std::string SysDir_Get();

// The start-up probe. LzhProfile.Available is whether SysDir_Get() + "/UNLHA.DLL" is an
// ordinary file; when it is, the library is opened into `library`, LzhProfile.Ver gets
// UnlhaGetVersion (0 when that call cannot be made) and background mode is switched on.
// CabProfile.Available is always false: CAB.DLL is never loaded.
void Dll_Check(AppSettings& settings, ArchiverLibrary& library);

} // namespace vellum::sfx
