// What both Windows self-extractors do alike, run silently under wine.
#include <gtest/gtest.h>

#include "StubFixtures.h"
#include "StubKinds.h"
#include "WineSession.h"

namespace vbtest {
namespace {

namespace fs = std::filesystem;

TEST(WindowsStubs, ExtractEveryFileOfEachLevelAndMethod) {
    struct Format {
        int level;
        int method;
    };
    const Format formats[] = {{0, 5}, {1, 6}, {2, 7}, {1, 5}};
    for (const StubKind& kind : WindowsStubKinds()) {
        // DOS calls take names in the OEM code page (437 here), so only the Win32 stub gets
        // Japanese ones.
        Tree tree = SampleTree(kind.win32);
        for (const Format& f : formats) {
            std::string label = std::string(kind.name) + " level " + std::to_string(f.level) +
                                " lh" + std::to_string(f.method);
            SCOPED_TRACE(label);
            fs::path dir = NewFolder(label);
            WriteTree(dir / "src", tree);
            std::string archive = JlhaArchive(dir / "src", f.level, f.method);
            fs::path out = dir / "out";
            WriteBytes(out / "README.TXT", "an older file that /S replaces\r\n");
            ASSERT_EQ(ExtractInPlace(kind, out, archive), 0);
            EXPECT_EQ(ReadTree(out, {"SFX.EXE"}), tree);
        }
    }
}

TEST(WindowsStubs, DamagedPayloadFailsAndLeavesNoFile) {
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
    for (const StubKind& kind : WindowsStubKinds()) {
        for (const auto& [what, payload] : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + what);
            fs::path out = NewFolder(std::string("damaged-") + kind.name);
            int rc = ExtractInPlace(kind, out, payload);
            if (kind.win32) {
                EXPECT_EQ(rc, 2);
            }
            EXPECT_EQ(ReadTree(out, {"SFX.EXE"}), Tree{});
        }
    }
}

TEST(WindowsStubs, KeepEveryNameInsideTheTargetFolder) {
    const std::vector<std::pair<std::string, std::string>> members = {
        {"..\\..\\UP.TXT", "up"},
        {"C:\\ABS.TXT", "abs"},
        {"\\ROOT.TXT", "root"},
        {"A\\..\\..\\B.TXT", "b"},
        {"CON", "device"},
        {"Q?:*.TXT", "odd"},
        {"DOTS...\\...\\E.TXT", "e"},
        // a CP932 lead byte before '/' that is no character, and one before a '\' that is
        {"\x81/../../UP2.TXT", "up2"},
        {"\x95\\CON", "trail"},
    };
    const Tree expected{{"UP.TXT", "up"},   {"ABS.TXT", "abs"}, {"ROOT.TXT", "root"},
                        {"A/B.TXT", "b"},   {"_CON", "device"}, {"Q___.TXT", "odd"},
                        {"DOTS/E.TXT", "e"}};
    for (const StubKind& kind : WindowsStubKinds()) {
        SCOPED_TRACE(kind.name);
        fs::path dir = NewFolder(std::string("names-") + kind.name);
        fs::path out = dir / "a" / "b";
        fs::create_directories(out);
        EXPECT_EQ(ExtractInPlace(kind, out, StoredArchive(members)), 0);
        Tree all;
        // DOS file calls take names in the OEM code page, 437 here: 0x81 is "ü", 0x95 0x5C "ò\\".
        all["a/b/_/UP2.TXT"] = "up2";
        all[kind.win32 ? "a/b/表CON" : "a/b/ò/_CON"] = "trail";
        for (const auto& [name, bytes] : expected)
            all["a/b/" + name] = bytes;
        EXPECT_EQ(ReadTree(dir, {"a/b/SFX.EXE"}), all);
    }
}

} // namespace
} // namespace vbtest
