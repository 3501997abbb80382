#include "selection/PatternMake.h"

namespace vellum::selection {

std::string Pattern_Make(const AppSettings& s) {
    const bool lzh = s.LzhProfile.Use && s.LzhProfile.Available;
    const bool cab = s.CabProfile.Use && s.CabProfile.Available;
    std::string pattern;
    if (lzh)
        pattern = "*.LZH";
    if (cab)
        pattern += pattern.empty() ? "*.CAB" : ";*.CAB";
    if ((lzh && s.LzhProfile.Exe) || (cab && s.CabProfile.Exe))
        pattern += ";*.EXE";
    if (lzh && s.LzhProfile.X)
        pattern += ";*.X";
    if (lzh && s.LzhProfile.Lha)
        pattern += ";*.LHA";
    return pattern.empty() ? kNoArchivePattern : pattern;
}

} // namespace vellum::selection
