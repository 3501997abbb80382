#include "sfx/DllCheck.h"

#include "dosworld/ConfigFolder.h"

#include <sys/stat.h>

namespace vellum::sfx {
namespace {

bool IsOrdinaryFile(const std::string& nativePath) {
    struct stat st {};
    return stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

std::string SysDir_Get() {
    return platform::SystemFolder();
}

void Dll_Check(AppSettings& settings, ArchiverLibrary& library) {
    library.Close();
    const std::string dir = SysDir_Get();
    const std::string path = dir + "/" + kLzhLibraryName;
    ArchiverProfile& lzh = settings.LzhProfile;
    if (dir.empty() || !IsOrdinaryFile(path)) {
        lzh.Available = false;
    } else {
        lzh.Available = true;
        library.Open(path);
        lzh.Ver = library.UnlhaGetVersion().value_or(0);
        library.UnLhaSetBackGroundMode(-1);
    }
    settings.CabProfile.Available = false;
}

} // namespace vellum::sfx
