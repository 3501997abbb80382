#pragma once

#include <cstdint>
#include <string>

namespace vellum {

// One archiver's settings and library state.
struct ArchiverProfile {
    bool Use = false;
    bool Available = false; // not stored: the library was found at start-up
    bool Exe = false;
    bool X = false;
    bool Lha = false;
    std::string OptDos;
    std::string OptWin16;
    std::string OptWin32;
    std::string Opt;
    std::int16_t Ver = 0; // not stored: the library's version number
};

// Every user choice of the program, loaded once at start-up and saved once at exit.
struct AppSettings {
    std::string Dir_In;
    std::string Dir_Out;
    bool Dir_In_Yuko = true;
    bool Dir_Out_Yuko = true;
    std::string OldDir_In;
    std::string OldDir_Out;
    bool UCase = true;
    bool Nozoku = false;
    ArchiverProfile LzhProfile;
    ArchiverProfile CabProfile;
    std::string Font_Name;
    std::int16_t Font_Size = 10;
    bool Font_Bold = false;
    bool Font_Italic = false;
};

} // namespace vellum
