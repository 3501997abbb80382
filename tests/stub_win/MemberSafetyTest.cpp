// Names that try to leave the target folder or name a device, and members that fail: the
// Windows self-extractors keep every file inside the folder and go on with the next member.
#include <gtest/gtest.h>

#include "HostileArchive.h"
#include "LzhBuilder.h"
#include "StubFixtures.h"
#include "StubKinds.h"
#include "WineSession.h"

namespace vbtest {
namespace {

namespace fs = std::filesystem;

// Where each hostile member lands (H11 has nothing left of its name and fails).
const Tree kHostileTree{
    {"TOP/H1.TXT", "H1"}, {"H2.TXT", "H2"},    {"D1/H3.TXT", "H3"},      {"H4.TXT", "H4"},
    {"D2/H5.TXT", "H5"},  {"表/H6.TXT", "H6"}, {"表/H7.TXT", "H7"},      {"H8.TXT", "H8"},
    {"A/H9.TXT", "H9"},   {"H10.TXT", "H10"},  {"D3/表/H12.TXT", "H12"}, {"LAST.TXT", "last"},
};

// The Win16 stub writes through DOS calls in the OEM code page, so both kinds run under a
// Japanese locale, where that is 932.
TEST(WindowsStubs, HostileNamesStayInsideTheTargetFolder) {
    for (const StubKind& kind : WindowsStubKinds()) {
        SCOPED_TRACE(kind.name);
        fs::path dir = NewFolder(std::string("hostile-") + kind.name);
        fs::path out = dir / "a" / "b";
        const int rc = ExtractInPlace(kind, out, lzhtest::HostileArchive(), JapaneseLocale());
        if (kind.win32) {
            EXPECT_EQ(rc, 2); // H11 failed
        }
        Tree expected;
        for (const auto& [name, bytes] : kHostileTree)
            expected["a/b/" + name] = bytes;
        EXPECT_EQ(ReadTree(dir, {"a/b/SFX.EXE"}), expected);
    }
}

// Windows opens a device whatever the extension and trailing blanks. Those members get a
// leading '_'; a member that fails (a CRC error) is left out, and the rest are extracted.
TEST(WindowsStubs, RenameDeviceNamesAndGoOnAfterAFailedMember) {
    std::string archive = StoredArchive({{"CONIN$", "1"},
                                         {"CONOUT$", "2"},
                                         {"conin$.txt", "3"},
                                         {"CON .TXT", "4"},
                                         {"aux  .c", "5"},
                                         {"BAD.TXT", "crc"},
                                         {"LAST.TXT", "last"}});
    const std::size_t bad = archive.find("crc");
    ASSERT_NE(bad, std::string::npos);
    archive[bad] = 'X'; // the stored CRC no longer matches
    const Tree expected{{"_CONIN$", "1"},   {"_CONOUT$", "2"}, {"_conin$.txt", "3"},
                        {"_CON .TXT", "4"}, {"_aux  .c", "5"}, {"LAST.TXT", "last"}};
    for (const StubKind& kind : WindowsStubKinds()) {
        SCOPED_TRACE(kind.name);
        fs::path out = NewFolder(std::string("devices-") + kind.name);
        const int rc = ExtractInPlace(kind, out, archive);
        if (kind.win32) {
            EXPECT_EQ(rc, 2);
        }
        EXPECT_EQ(ReadTree(out, {"SFX.EXE"}), expected);
    }
}

// A path longer than Windows takes (553 bytes), and one longer than the stub reads, fail one
// by one; a UTF-16 folder ends each folder with 0xFFFF.
TEST(WindowsStubs, LongPathsFailOneByOne) {
    auto folders = [](std::size_t size) {
        std::string out;
        while (out.size() < size)
            out += std::string(78, char('a' + out.size() % 26)) + '\xff';
        out.resize(size - 1);
        return out + '\xff';
    };
    std::vector<lzhtest::MemberSpec> members = {
        lzhtest::Stored("A.TXT", "a", 2), lzhtest::Stored("B.TXT", "b", 2),
        lzhtest::Stored("C.TXT", "c", 2), lzhtest::Stored("D.TXT", "d", 2)};
    members[0].directory = folders(553);
    members[1].utf16Dir = u"TEST\uFFFFSUB\uFFFF";
    members[2].directory = folders(1100);
    for (const StubKind& kind : WindowsStubKinds()) {
        SCOPED_TRACE(kind.name);
        fs::path out = NewFolder(std::string("long-") + kind.name);
        const int rc = ExtractInPlace(kind, out, lzhtest::Archive(members));
        if (kind.win32) {
            EXPECT_EQ(rc, 2);
        }
        EXPECT_EQ(ReadTree(out, {"SFX.EXE"}), (Tree{{"TEST/SUB/B.TXT", "b"}, {"D.TXT", "d"}}));
    }
}

} // namespace
} // namespace vbtest
