#include "settings/SettingsIo.h"

#include "settings/SettingsKeys.h"

namespace vellum {

void LoadSettings(AppSettings& s, const SettingsStore& store, const std::string& currentDir) {
    s.LzhProfile.Use = store.GetBool("Lzh", true);
    s.CabProfile.Use = store.GetBool("Cab", false);
    s.LzhProfile.Exe = store.GetBool("Lzh_Exe", false);
    s.CabProfile.Exe = store.GetBool("Cab_Exe", false);
    s.LzhProfile.X = store.GetBool("Lzh_X", false);
    s.LzhProfile.Lha = store.GetBool("Lzh_Lha", false);

    s.LzhProfile.OptDos = store.GetText("Lzh_OptDos", keys::kDefaultOptDos);
    s.LzhProfile.OptWin16 = store.GetText("Lzh_OptWin16", keys::kDefaultOptWin16);
    s.LzhProfile.OptWin32 = store.GetText("Lzh_OptWin32", keys::kDefaultOptWin32);
    s.CabProfile.Opt = store.GetText("Cab_Opt", keys::kDefaultCabOpt);

    s.Dir_In = store.GetText("Dir_In", currentDir);
    s.Dir_Out = store.GetText("Dir_Out", currentDir);
    s.Dir_In_Yuko = store.GetBool("Dir_In_Yuko", true);
    s.Dir_Out_Yuko = store.GetBool("Dir_Out_Yuko", true);
    s.OldDir_In = store.GetText("OldDir_In", currentDir);
    s.OldDir_Out = store.GetText("OldDir_Out", currentDir);

    s.UCase = store.GetBool("UCase", true);
    s.Nozoku = store.GetBool("Nozoku", false);

    s.Font_Name = store.GetText("Font_Name", keys::kDefaultFontName);
    s.Font_Size = store.GetInt16("Font_Size", 10);
    s.Font_Bold = store.GetBool("Font_Bold", false);
    s.Font_Italic = store.GetBool("Font_Italic", false);
}

void SaveSettings(const AppSettings& s, SettingsStore& store) {
    store.SetBool("Lzh", s.LzhProfile.Use);
    store.SetBool("Cab", s.CabProfile.Use);
    store.SetBool("Lzh_Exe", s.LzhProfile.Exe);
    store.SetBool("Cab_Exe", s.CabProfile.Exe);
    store.SetBool("Lzh_X", s.LzhProfile.X);
    store.SetBool("Lzh_Lha", s.LzhProfile.Lha);

    store.SetText("Lzh_OptDos", s.LzhProfile.OptDos);
    store.SetText("Lzh_OptWin16", s.LzhProfile.OptWin16);
    store.SetText("Lzh_OptWin32", s.LzhProfile.OptWin32);
    store.SetText("Cab_Opt", s.CabProfile.Opt);

    store.SetText("Dir_In", s.Dir_In);
    store.SetText("Dir_Out", s.Dir_Out);
    store.SetBool("Dir_In_Yuko", s.Dir_In_Yuko);
    store.SetBool("Dir_Out_Yuko", s.Dir_Out_Yuko);
    store.SetText("OldDir_In", s.OldDir_In);
    store.SetText("OldDir_Out", s.OldDir_Out);

    store.SetBool("UCase", s.UCase);
    store.SetBool("Nozoku", s.Nozoku);

    store.SetText("Font_Name", s.Font_Name);
    store.SetInt("Font_Size", s.Font_Size);
    store.SetBool("Font_Bold", s.Font_Bold);
    store.SetBool("Font_Italic", s.Font_Italic);
}

} // namespace vellum
