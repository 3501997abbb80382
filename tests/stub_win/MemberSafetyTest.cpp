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

// A member that fails (CRC error, broken data, an archive cut short) leaves the file it would
// have replaced as it was, and no temporary file.
TEST(WindowsStubs, KeepTheOldFileWhenItsReplacementFails) {
    std::string data;
    for (int i = 0; data.size() < 6000; ++i)
        data += "line " + std::to_string(i * 7919 % 1000) + " of the new readme\r\n";
    fs::path src = NewFolder("keep-src");
    WriteBytes(src / "README.TXT", data);
    const std::string lh5 = JlhaArchive(src, 2, 5);
    const std::size_t packedSize =
        static_cast<unsigned char>(lh5[7]) | static_cast<unsigned char>(lh5[8]) << 8;
    const std::size_t headerSize =
        static_cast<unsigned char>(lh5[0]) | static_cast<unsigned char>(lh5[1]) << 8;
    lzhtest::MemberSpec broken = lzhtest::Stored("README.TXT", data);
    broken.method = "-lh5-";
    broken.packed = lh5.substr(headerSize, packedSize / 2); // past it, zeros that do not decode
    lzhtest::MemberSpec bad = lzhtest::Stored("README.TXT", data);
    bad.crc ^= 1;
    // The broken stream reads on into the next member, which must outlast it.
    const lzhtest::MemberSpec next = lzhtest::Stored("Z.TXT", std::string(9000, 'z'));
    const std::string first = lzhtest::Member(lzhtest::Stored("A.TXT", "a"));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"crc", lzhtest::Archive({bad, next})},
        {"broken", lzhtest::Archive({broken, next})},
        {"cut", first + lzhtest::Member(lzhtest::Stored("README.TXT", data)).substr(0, 3000)},
    };
    for (const StubKind& kind : WindowsStubKinds()) {
        for (const auto& [name, archive] : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + name);
            fs::path out = NewFolder("keep-" + name + "-" + kind.name);
            WriteBytes(out / "README.TXT", "old readme\r\n");
            const int rc = ExtractInPlace(kind, out, archive);
            if (kind.win32) {
                EXPECT_EQ(rc, 2);
            }
            Tree tree = ReadTree(out, {"SFX.EXE"});
            EXPECT_EQ(tree["README.TXT"], "old readme\r\n");
            tree.erase("README.TXT");
            tree.erase(name == "cut" ? "A.TXT" : "Z.TXT");
            EXPECT_TRUE(tree.empty()) << tree.begin()->first;
        }
    }
}

// The Win16 stub leaves 8.3 names to the system; under wine, whose DOS calls take long names,
// two names that DOS would cut alike stay two files, as with the Win32 stub.
TEST(WindowsStubs, LongNamesThatShortenAlikeStayApart) {
    std::vector<std::pair<std::string, std::string>> members = {{"longname_alpha.txt", "alpha"},
                                                                {"longname_beta.txt", "beta"}};
    for (int i = 0; i <= 10; ++i)
        members.push_back({"longname_" + std::to_string(i) + ".txt", std::to_string(i)});
    const Tree expected(members.begin(), members.end());
    for (const StubKind& kind : WindowsStubKinds()) {
        SCOPED_TRACE(kind.name);
        fs::path out = NewFolder(std::string("alike-") + kind.name);
        EXPECT_EQ(ExtractInPlace(kind, out, StoredArchive(members)), 0);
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
