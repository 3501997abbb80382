#include <gtest/gtest.h>

#include "StubFixtures.h"
#include "WineSession.h"
#include "support/TestHome.h"

namespace vbtest {
namespace {

namespace fs = std::filesystem;

fs::path NewFolder(const std::string& name) {
    fs::path p = ProcessRoot() / "cases" / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Writes stub + archive as `folder`/SFX.EXE.
fs::path MakeSfx(const fs::path& folder, const std::string& archive) {
    fs::path exe = folder / "SFX.EXE";
    WriteBytes(exe, ImageBytes(unlha::stubs::Win32Stub()) + archive);
    return exe;
}

int RunSilent(const fs::path& exe, const fs::path& out) {
    return WineSession::Get().Run(exe, {"/S", "/D=" + WineSession::WindowsPath(out)},
                                  exe.parent_path());
}

TEST(Win32Stub, IsASmallGuiPe32) {
    std::string image = ImageBytes(unlha::stubs::Win32Stub());
    ASSERT_LT(image.size(), 65536u);
    ASSERT_EQ(image.substr(0, 2), "MZ");
    auto word = [&](size_t at) {
        return unsigned(static_cast<unsigned char>(image[at])) |
               unsigned(static_cast<unsigned char>(image[at + 1])) << 8;
    };
    size_t pe = word(0x3C);
    EXPECT_EQ(image.substr(pe, 4), std::string("PE\0\0", 4));
    EXPECT_EQ(word(pe + 4), 0x14Cu);   // i386
    EXPECT_EQ(word(pe + 24), 0x10Bu);  // PE32
    EXPECT_EQ(word(pe + 24 + 68), 2u); // GUI subsystem
}

struct Format {
    int level;
    int method;
};

TEST(Win32Stub, ExtractsEveryFileOfEachLevelAndMethod) {
    const Format formats[] = {{0, 5}, {1, 6}, {2, 7}, {1, 5}, {2, 6}};
    Tree tree = SampleTree(true);
    for (const Format& f : formats) {
        SCOPED_TRACE("level " + std::to_string(f.level) + " lh" + std::to_string(f.method));
        fs::path dir = NewFolder("l" + std::to_string(f.level) + "m" + std::to_string(f.method));
        WriteTree(dir / "src", tree);
        fs::path exe = MakeSfx(dir, JlhaArchive(dir / "src", f.level, f.method));
        ASSERT_EQ(RunSilent(exe, dir / "out"), 0);
        EXPECT_EQ(ReadTree(dir / "out"), tree);
    }
}

TEST(Win32Stub, ExtractsIntoItsOwnFolderAndReplacesSilently) {
    Tree tree = SampleTree(false);
    fs::path dir = NewFolder("own");
    WriteTree(dir / "src", tree);
    fs::path home = dir / "home folder";
    fs::create_directories(home);
    fs::path exe = home / "SFX.EXE";
    WriteBytes(exe, ImageBytes(unlha::stubs::Win32Stub()) + JlhaArchive(dir / "src", 1, 5));
    WriteBytes(home / "README.TXT", "an older text that is replaced\r\n");
    ASSERT_EQ(WineSession::Get().Run(exe, {"/s"}, dir), 0);
    EXPECT_EQ(ReadTree(home, {"SFX.EXE"}), tree);
}

TEST(Win32Stub, DamagedPayloadFailsAndLeavesNoFile) {
    Tree tree{{"ONE.TXT", SampleTree(false)["DOCS/LONG.TXT"]}};
    fs::path dir = NewFolder("damaged");
    WriteTree(dir / "src", tree);
    const std::string archive = JlhaArchive(dir / "src", 1, 5);
    ASSERT_GT(archive.size(), 1000u);
    std::string flipped = archive;
    flipped[archive.size() / 2] ^= 0x55;
    flipped[archive.size() / 2 + 1] ^= 0xAA;
    const std::pair<const char*, std::string> cases[] = {
        {"flipped bytes", flipped},
        {"cut short", archive.substr(0, archive.size() / 2)},
    };
    for (const auto& [what, payload] : cases) {
        SCOPED_TRACE(what);
        fs::path out = dir / "out";
        fs::remove_all(out);
        fs::create_directories(out);
        fs::path exe = MakeSfx(dir, payload);
        EXPECT_EQ(RunSilent(exe, out), 2);
        EXPECT_TRUE(fs::is_empty(out));
    }
}

TEST(Win32Stub, KeepsEveryNameInsideTheTargetFolder) {
    fs::path dir = NewFolder("names");
    const std::vector<std::pair<std::string, std::string>> members = {
        {"..\\..\\UP.TXT", "up"},     {"C:\\ABS.TXT", "abs"}, {"\\ROOT.TXT", "root"},
        {"A\\..\\..\\B.TXT", "b"},    {"CON", "device"},      {"Q?:*.TXT", "odd"},
        {"DOTS...\\...\\E.TXT", "e"},
    };
    fs::path exe = MakeSfx(dir / "deep", StoredArchive(members));
    ASSERT_EQ(RunSilent(exe, dir / "deep" / "out"), 0);
    Tree expected{{"UP.TXT", "up"},   {"ABS.TXT", "abs"},  {"ROOT.TXT", "root"}, {"A/B.TXT", "b"},
                  {"_CON", "device"}, {"Q___.TXT", "odd"}, {"DOTS/E.TXT", "e"}};
    EXPECT_EQ(ReadTree(dir / "deep" / "out"), expected);
    EXPECT_EQ(ReadTree(dir, {"deep/SFX.EXE"}), [&] {
        Tree all;
        for (const auto& [name, bytes] : expected)
            all["deep/out/" + name] = bytes;
        return all;
    }());
}

TEST(Win32Stub, UnknownSwitchExtractsNothing) {
    fs::path dir = NewFolder("switch");
    WriteTree(dir / "src", {{"A.TXT", "a"}});
    fs::path exe = MakeSfx(dir, JlhaArchive(dir / "src", 1, 5));
    fs::create_directories(dir / "out");
    EXPECT_EQ(WineSession::Get().Run(
                  exe, {"/S", "/X", "/D=" + WineSession::WindowsPath(dir / "out")}, dir),
              3);
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

} // namespace
} // namespace vbtest
