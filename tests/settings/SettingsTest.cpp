/*
 * Checks how settings pass between AppSettings and VELLUM.INI, and how the uninstall switch
 * removes that file. WriteIni puts raw text into the config folder of env, and Load reads it
 * through a new SettingsStore with C:\CUR as the fallback folder. Saving is checked by the raw
 * keys in the file and by a second load. The uninstall tests script the yes or no answers and look
 * at the return value, the questions asked and the file.
 */
#include "settings/SettingsIo.h"
#include "settings/SettingsKeys.h"
#include "settings/UninstallOption.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace vellum;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Opening the stream truncates the file, so a second call replaces the earlier keys instead of
    // adding to them. The temporary stream closes with the statement, so the text is written
    // before the next Load.
    void WriteIni(const std::string& body) {
        std::ofstream(env.ConfigDir() / "VELLUM.INI") << "[Vellumbox Win16]\n" << body;
    }
    AppSettings Load() {
        AppSettings s;
        SettingsStore store;
        LoadSettings(s, store, "C:\\CUR");
        return s;
    }
    vbtest::TestEnvironment env;
};

} // namespace

TEST_F(SettingsTest, FirstStartUsesEveryDefault) {
    AppSettings s = Load();
    EXPECT_TRUE(s.LzhProfile.Use);
    EXPECT_FALSE(s.CabProfile.Use);
    EXPECT_FALSE(s.LzhProfile.Exe || s.CabProfile.Exe || s.LzhProfile.X || s.LzhProfile.Lha);
    EXPECT_FALSE(s.LzhProfile.Available || s.CabProfile.Available);
    EXPECT_EQ(s.LzhProfile.OptDos, "s -+ -jyo -x1  -y1 -gm1");
    EXPECT_EQ(s.LzhProfile.OptWin16, "s -+ -jw2 -jyo -x1  -y1 -gm1");
    EXPECT_EQ(s.LzhProfile.OptWin32, "s -+ -gw2 -jyo -x1  -y1 -gm1");
    EXPECT_EQ(s.CabProfile.Opt, "-f");
    // The four folders have no fixed default; they take the folder handed to LoadSettings.
    for (const auto* dir : {&s.Dir_In, &s.Dir_Out, &s.OldDir_In, &s.OldDir_Out})
        EXPECT_EQ(*dir, "C:\\CUR");
    EXPECT_TRUE(s.Dir_In_Yuko && s.Dir_Out_Yuko && s.UCase);
    EXPECT_FALSE(s.Nozoku);
    EXPECT_EQ(s.Font_Name, "ＭＳ 明朝");
    EXPECT_EQ(s.Font_Size, 10);
    EXPECT_FALSE(s.Font_Bold || s.Font_Italic);
}

TEST_F(SettingsTest, SaveWritesTheKeysInOrderAndLoadReadsThemBack) {
    AppSettings s = Load();
    s.Nozoku = true;
    s.LzhProfile.Exe = true;
    s.LzhProfile.OptWin32 = "";
    s.Dir_In = "C:\\MY ARCS\\";
    s.Font_Name = "IPAMincho";
    s.Font_Size = 9;
    s.Font_Italic = true;
    s.LzhProfile.Available = true;
    s.LzhProfile.Ver = 102;
    SettingsStore store;
    SaveSettings(s, store);

    // The raw file is read because GetText can't show the key order. The section line holds no '='
    // and is skipped; a key is the text before the first '='.
    std::ifstream in(store.Path());
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);)
        if (auto eq = line.find('='); eq != std::string::npos)
            keys.push_back(line.substr(0, eq));
    const std::vector<std::string> expected = {
        "Lzh",         "Cab",          "Lzh_Exe",      "Cab_Exe",    "Lzh_X",  "Lzh_Lha",
        "Lzh_OptDos",  "Lzh_OptWin16", "Lzh_OptWin32", "Cab_Opt",    "Dir_In", "Dir_Out",
        "Dir_In_Yuko", "Dir_Out_Yuko", "OldDir_In",    "OldDir_Out", "UCase",  "Nozoku",
        "Font_Name",   "Font_Size",    "Font_Bold",    "Font_Italic"};
    EXPECT_EQ(keys, expected);

    AppSettings back = Load();
    EXPECT_TRUE(back.Nozoku);
    EXPECT_TRUE(back.LzhProfile.Exe);
    EXPECT_EQ(back.LzhProfile.OptWin32, ""); // an empty switch string stays empty
    EXPECT_EQ(back.Dir_In, "C:\\MY ARCS\\");
    EXPECT_EQ(back.Font_Name, "IPAMincho");
    EXPECT_EQ(back.Font_Size, 9);
    EXPECT_TRUE(back.Font_Italic);
    EXPECT_FALSE(back.LzhProfile.Available); // runtime-only fields are not stored
    EXPECT_EQ(back.LzhProfile.Ver, 0);
    EXPECT_EQ(store.GetText("Nozoku", ""), "True");
    EXPECT_EQ(store.GetText("Font_Bold", ""), "False");
}

TEST_F(SettingsTest, InvalidValuesReadAsDefaultsAndNothingIsTrimmed) {
    // A value that doesn't parse leaves the default: ten gives 10, yes leaves Lzh on, and 1 isn't
    // a spelling of true, so Font_Bold stays off. True and false match in any case, and blanks
    // belong to the text.
    WriteIni("Font_Size=ten\nLzh=yes\nUCase=FALSE\nNozoku=true\nCab=\nFont_Bold=1\n"
             "Dir_Out= C:\\SPACED \nLzh_OptDos=s  -x\nFont_Italic=tRuE\n");
    AppSettings s = Load();
    EXPECT_EQ(s.Font_Size, 10);
    EXPECT_TRUE(s.LzhProfile.Use);
    EXPECT_FALSE(s.UCase);
    EXPECT_TRUE(s.Nozoku);
    EXPECT_FALSE(s.CabProfile.Use);
    EXPECT_FALSE(s.Font_Bold);
    EXPECT_TRUE(s.Font_Italic);
    EXPECT_EQ(s.Dir_Out, " C:\\SPACED ");
    EXPECT_EQ(s.LzhProfile.OptDos, "s  -x");

    // 70000 is refused and not cut to 16 bits, which would give 4464, while a negative number such
    // as -3 is kept.
    WriteIni("Font_Size=70000\n");
    EXPECT_EQ(Load().Font_Size, 10);
    WriteIni("Font_Size=-3\n");
    EXPECT_EQ(Load().Font_Size, -3);
}

TEST_F(SettingsTest, UninstallOptionAsksOnlyForExactlySlashU) {
    struct Case {
        const char* args;
        bool ends;
        bool asked;
    } cases[] = {
        {"/U", true, true}, {"/u", true, true},    {"/U x", false, false},
        {"", false, false}, {" /U", false, false}, {"/UU", false, false},
    };
    // The whole argument string has to match, so a leading blank or a further word returns false
    // without a question. New messages for each case keep the count at 0 or 1.
    for (const auto& c : cases) {
        vbtest::ScriptedMessages messages;
        SettingsStore store;
        EXPECT_EQ(HandleUninstallOption(c.args, messages, store), c.ends) << c.args;
        EXPECT_EQ(messages.asked.size(), c.asked ? 1u : 0u) << c.args;
        if (c.asked) {
            EXPECT_EQ(messages.asked[0], "Vellumboxで使用したＩＮＩファイルを削除します");
        }
    }
}

TEST_F(SettingsTest, UninstallDeletesTheStoreOnYesOnly) {
    WriteIni("Lzh=False\n");
    auto ini = env.ConfigDir() / "VELLUM.INI";
    SettingsStore store;
    vbtest::ScriptedMessages no;
    no.answers = {false};
    // True means the option was handled, so No returns it too; the answer decides whether the file
    // goes.
    EXPECT_TRUE(HandleUninstallOption("/U", no, store));
    EXPECT_TRUE(std::filesystem::exists(ini));

    vbtest::ScriptedMessages yes;
    yes.answers = {true};
    EXPECT_TRUE(HandleUninstallOption("/u", yes, store));
    EXPECT_FALSE(std::filesystem::exists(ini));
    // A store that is already gone is no error.
    yes.answers = {true};
    EXPECT_TRUE(HandleUninstallOption("/U", yes, store));
}
