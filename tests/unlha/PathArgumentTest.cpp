/*
 * Checks how a path argument is turned into a native path and how its last component is found. A
 * DOS path is mapped below the home folder, which stands for C:, while any other argument is
 * passed on byte for byte. The hard names are CP932 ones whose second byte equals the backslash,
 * where a split by bytes would cut a character in two. The first test calls the functions
 * directly; the second runs `s` through the shell and the library and looks for the files made.
 */
#include "unlha/archive/PathArgument.h"
#include "LibFixture.h"
#include "LzhBuilder.h"
#include "SfxTestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace unlhatest;

namespace {

// CP932 names whose second byte is 0x5C: ソフト, 表, 十, 能.
const std::string kSofuto = "\x83\x5C\x83\x74\x83\x67";
const std::string kHyo = "\x95\x5C";
const std::string kJu = "\x8F\x5C";
const std::string kNou = "\x94\x5C";

// The current folder belongs to the whole process, so the destructor puts the old one back for the
// tests that follow. `was` is set before the constructor body changes the folder.
struct InFolder {
    explicit InFolder(const fs::path& dir) : was(fs::current_path()) { fs::current_path(dir); }
    ~InFolder() { fs::current_path(was); }
    fs::path was;
};

} // namespace

// Native paths stay as they are whatever bytes they hold; DOS paths go through the drive world.
TEST(PathArgument, NativeOrDos) {
    const fs::path home = std::getenv("HOME"); // C:
    const fs::path dir = FreshDir("patharg");
    for (const auto& n : {kSofuto, kHyo, kJu, kNou})
        lzhtest::WriteFile((dir / (n + ".LZH")).string(), "x");
    fs::create_directories(home / "さくら");
    // This folder has a CP932 name on disk, and the cases below must reach it whether the argument
    // spells it in CP932 or in UTF-8.
    fs::create_directories(home / kHyo);
    lzhtest::WriteFile((home / kNou).string() + ".LZH", "x");
    InFolder in(dir);
    const struct {
        std::string argument;
        std::string native; // "" = as given
        std::string last;
    } cases[] = {
        {(dir / (kSofuto + ".LZH")).string(), "", kSofuto + ".LZH"},
        {(dir / kHyo).string() + "/", "", ""},
        {kJu + ".LZH", "", kJu + ".LZH"},                           // relative, there
        {"missing" + kHyo + ".LZH", "", "missing" + kHyo + ".LZH"}, // no separator in it
        {kHyo + "/missing.LZH", "", "missing.LZH"},
        {"C:\\さくら\\A.LZH", (home / "さくら" / "A.LZH").string(), "A.LZH"},
        {"C:\\表\\A.LZH", (home / kHyo / "A.LZH").string(), "A.LZH"},
        {"C:\\" + kHyo + "\\A.LZH", (home / kHyo / "A.LZH").string(), "A.LZH"},
        {"C:\\" + kNou + ".LZH", (home / kNou).string() + ".LZH", kNou + ".LZH"},
        {"C:\\能.LZH", (home / kNou).string() + ".LZH", "能.LZH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(unlha::NativePath(c.argument).value_or("(none)"),
                  c.native.empty() ? c.argument : c.native);
        // The last component keeps the spelling of the argument: 能.LZH stays UTF-8 although its
        // native path ends in CP932 bytes. A closing slash gives an empty one.
        EXPECT_EQ(unlha::LastComponent(c.argument), c.last);
    }
}

// `s` takes such names as the archive and as the output folder, native or DOS.
TEST(PathArgument, ShiftJisNamesConvert) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    const fs::path home = std::getenv("HOME");
    const fs::path dir = FreshDir("sjis-s");
    const std::string bytes = lzhtest::Archive({lzhtest::Stored("a.txt", "alpha", 1)});
    fs::create_directories(dir / kHyo);
    fs::create_directories(home / kJu);
    for (const auto& n : {kSofuto, kHyo, kJu, kNou}) {
        SCOPED_TRACE(n);
        lzhtest::WriteFile((dir / (n + ".LZH")).string(), bytes);
        std::string err;
        EXPECT_EQ(Shell("cd " + Quote(dir.string()) + " && " + UnlhaCommand() + " s " +
                            Quote(n + ".LZH") + " " + Quote(kHyo + "/") + " 2>&1",
                        &err),
                  0)
            << err;
        EXPECT_TRUE(fs::is_regular_file(dir / kHyo / (n + ".EXE")));
        std::string report;
        EXPECT_EQ(
            Library::Get().Run("s -+ " + (dir / (n + ".LZH")).string() + " C:\\十\\", &report), 0)
            << report;
        // The folder was made under its CP932 name but asked for in UTF-8, so finding the file
        // here shows that no second folder was used.
        EXPECT_TRUE(fs::is_regular_file(home / kJu / (n + ".EXE"))) << report;
    }
}
