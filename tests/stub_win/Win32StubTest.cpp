#include <cctype>
#include <gtest/gtest.h>

#include "StubFixtures.h"
#include "StubKinds.h"
#include "WineSession.h"

namespace vbtest {
namespace {

namespace fs = std::filesystem;

unsigned Word(const std::string& image, size_t at) {
    return unsigned(static_cast<unsigned char>(image[at])) |
           unsigned(static_cast<unsigned char>(image[at + 1])) << 8;
}

TEST(Win32Stub, IsASmallGuiPe32) {
    std::string image = ImageBytes(unlha::stubs::Win32Stub());
    ASSERT_LT(image.size(), 65536u);
    ASSERT_EQ(image.substr(0, 2), "MZ");
    size_t pe = Word(image, 0x3C);
    EXPECT_EQ(image.substr(pe, 4), std::string("PE\0\0", 4));
    EXPECT_EQ(Word(image, pe + 4), 0x14Cu);   // i386
    EXPECT_EQ(Word(image, pe + 24), 0x10Bu);  // PE32
    EXPECT_EQ(Word(image, pe + 24 + 68), 2u); // GUI subsystem
}

TEST(Win32Stub, FolderSwitchCreatesTheFolderAndReplacesSilently) {
    Tree tree = SampleTree(true);
    fs::path dir = NewFolder("folder switch");
    WriteTree(dir / "src", tree);
    fs::path exe = dir / "SFX.EXE";
    WriteBytes(exe, ImageBytes(unlha::stubs::Win32Stub()) + JlhaArchive(dir / "src", 2, 5));
    fs::path out = dir / "new folder" / "日本語";
    WriteBytes(out / "README.TXT", "an older text that is replaced\r\n");
    fs::permissions(out / "README.TXT", fs::perms::owner_write, fs::perm_options::remove);
    ASSERT_EQ(WineSession::Get().Run(exe, {"/D=" + WineSession::WindowsPath(out), "/s"}, dir), 0);
    EXPECT_EQ(ReadTree(out), tree);
}

// A member that lands on the running program is left out with an error (exit code 2); the
// program stays as it was and the other members are extracted. The Win32 stub also runs with
// its folder named in lower case.
TEST(WindowsStubs, NeverReplaceTheirOwnFile) {
    for (const StubKind& kind : WindowsStubKinds()) {
        fs::path dir = NewFolder(std::string("OwnFile-") + kind.name);
        const std::string archive =
            StoredArchive({{"A.TXT", "a\r\n"}, {"Sfx.Exe", "not me\r\n"}, {"B.TXT", "b\r\n"}});
        const fs::path exe = dir / "SFX.EXE";
        const std::string program = ImageBytes(kind.image()) + archive;
        WriteBytes(exe, program);
        std::string lower = WineSession::WindowsPath(dir);
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ASSERT_NE(lower, WineSession::WindowsPath(dir));
        std::vector<std::vector<std::string>> runs = {{"/S"}};
        if (kind.win32)
            runs.push_back({"/S", "/D=" + lower});
        for (const auto& args : runs) {
            SCOPED_TRACE(std::string(kind.name) + " " + args.back());
            fs::remove(dir / "A.TXT");
            fs::remove(dir / "B.TXT");
            int rc = WineSession::Get().Run(exe, args, dir);
            if (kind.win32) {
                EXPECT_EQ(rc, 2);
            }
            EXPECT_TRUE(ReadBytes(exe) == program);
            EXPECT_EQ(ReadTree(dir, {"SFX.EXE"}), (Tree{{"A.TXT", "a\r\n"}, {"B.TXT", "b\r\n"}}));
        }
    }
}

TEST(Win32Stub, UnknownSwitchExtractsNothing) {
    fs::path dir = NewFolder("switch");
    WriteTree(dir / "src", {{"A.TXT", "a"}});
    fs::path exe = dir / "SFX.EXE";
    WriteBytes(exe, ImageBytes(unlha::stubs::Win32Stub()) + JlhaArchive(dir / "src", 1, 5));
    fs::create_directories(dir / "out");
    EXPECT_EQ(WineSession::Get().Run(
                  exe, {"/S", "/X", "/D=" + WineSession::WindowsPath(dir / "out")}, dir),
              3);
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

} // namespace
} // namespace vbtest
