#include "dosworld/IniFile.h"
#include "platform/ProfileStore.h"
#include "support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/mount.h>
#include <unistd.h>

using vellum::platform::IniFile;
using vellum::platform::ProfileStore;

namespace {

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST(IniFile, KeepsHandEditedLinesAndMatchesNamesWithoutCase) {
    vbtest::TestEnvironment env;
    auto path = env.Root() / "hand.ini";
    std::ofstream(path) << "; my notes\n[Other]\nkeep=me\n\n[Vellumbox Win16]\nLzh=False\n"
                           "Font_Name=ＭＳ 明朝\n# trailing comment\n";
    IniFile ini(path.string());
    EXPECT_EQ(ini.Get("vellumbox win16", "LZH").value(), "False");
    EXPECT_EQ(ini.Get("Vellumbox Win16", "Font_Name").value(), "ＭＳ 明朝");
    EXPECT_FALSE(ini.Get("Other", "Lzh"));

    ASSERT_TRUE(ini.Set("VELLUMBOX WIN16", "lzh", "True"));
    ASSERT_TRUE(ini.Set("Vellumbox Win16", "Nozoku", "  two  spaces  "));
    ASSERT_TRUE(ini.Set("New", "k", "v"));
    EXPECT_EQ(Slurp(path), "; my notes\n[Other]\nkeep=me\n\n[Vellumbox Win16]\nLzh=True\n"
                           "Font_Name=ＭＳ 明朝\n# trailing comment\nNozoku=  two  spaces  \n"
                           "\n[New]\nk=v\n");
    IniFile again(path.string());
    EXPECT_EQ(again.Get("vellumbox win16", "nozoku").value(), "  two  spaces  ");
}

TEST(IniFile, TwoWritersDoNotLoseEachOthersKeys) {
    vbtest::TestEnvironment env;
    ProfileStore a("VELLUM"), b("VELLUM");
    ASSERT_TRUE(a.Set("S", "Option_Left", "10"));
    ASSERT_TRUE(b.Set("S", "Main_Left", "20"));
    ProfileStore c("VELLUM");
    EXPECT_EQ(c.Get("S", "Option_Left", ""), "10");
    EXPECT_EQ(c.Get("S", "Main_Left", ""), "20");
    EXPECT_EQ(c.Path(), (env.ConfigDir() / "VELLUM.INI").string());
    EXPECT_TRUE(c.DeleteAll());
    EXPECT_FALSE(std::filesystem::exists(c.Path()));
    EXPECT_EQ(ProfileStore("VELLUM").Get("S", "Main_Left", "dflt"), "dflt");
}

TEST(IniFile, FailedWriteLeavesThePreviousFile) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    vbtest::TestEnvironment env;
    auto dir = env.Root() / "small";
    std::filesystem::create_directories(dir);
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount tmpfs here";
    auto path = dir / "VELLUM.INI";
    {
        IniFile ini(path.string());
        ASSERT_TRUE(ini.Set("S", "Key", "good"));
    }
    std::string before = Slurp(path);
    { // fill the disk
        std::ofstream fill(dir / "fill", std::ios::binary);
        std::string block(4096, 'x');
        while (fill.write(block.data(), block.size()))
            ;
    }
    IniFile ini(path.string());
    EXPECT_FALSE(ini.Set("S", "Big", std::string(128 * 1024, 'y')));
    EXPECT_EQ(Slurp(path), before);
    std::vector<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(dir))
        left.push_back(e.path().filename());
    umount(dir.c_str());
    EXPECT_EQ(left.size(), 2u); // no temporary file left behind
}
