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
