#include "CoreTestSupport.h"
#include "HostileNames.h"

#include <gtest/gtest.h>
#include <memory>

using namespace unlha::core;
using coretest::MemorySource;

namespace {

std::unique_ptr<Header> Read(const std::string& bytes) {
    MemorySource src{bytes};
    auto h = std::make_unique<Header>();
    EXPECT_EQ(ReadHeader(src.Source(), 0, *h), Status::Ok);
    return h;
}

// The safe path joined with `sep`, shown with '/' between the parts; "-" when nothing is left.
std::string SafeWith(const Header& h, u8 sep) {
    u8 out[1200];
    i32 n = MakeSafePath(h, out, sizeof out, sep);
    if (n < 0)
        return "-";
    std::string s;
    for (u32 i = 0; i < u32(n);) {
        u32 w = CharWidth(out, i, u32(n), h.unicode);
        s.append(reinterpret_cast<char*>(out + i), w);
        if (w == 1 && out[i] == sep)
            s.back() = '/';
        i += w;
    }
    return s;
}

struct Case {
    std::string path; // raw bytes as PathMember places them
    std::string expect;
};

std::string Climb(int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += "..\xFF";
    return s;
}

const Case kHostile[] = {
    {"..\xFF..\xFFPWNED.txt", "PWNED.txt"},
    {Climb(30) + "/etc/cron.d/x", "etc/cron.d/x"},
    {"\xFF"
     "etc\xFFpasswd",
     "etc/passwd"},
    {".\xFF.\xFFx", "x"},
    {".\xFF.", "-"},
    {"..\\\xFF..\xFF\\x", "x"},
    {"a\xFF..\\..\xFF"
     "b",
     "a/b"},
    {"\xFF"
     "C:\xFFWindows\xFFx",
     "Windows/x"},
    {"a\xFF"
     "C:\xFFx",
     "a/x"},
    {"a\xFF"
     "C:..\xFFx",
     "a/x"},
    {"a\xFFz:C:x", "a/x"},
    {"\x95\x5C\xFF..\xFFx", "\x95\x5C/x"}, // CP932 with 0x5C as its second byte
    {"\x81\xFF..\xFFx", "_/x"},            // a lead byte before 0xFF is no pair
};

} // namespace

TEST(NameRule, HostileFormsAtEveryLevel) {
    for (const Case& c : kHostile) {
        for (int level : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " " << c.expect);
            auto h = Read(lzhtest::Member(lzhtest::PathMember(level, c.path, "d")));
            EXPECT_EQ(SafeWith(*h, '/'), c.expect);
            EXPECT_EQ(SafeWith(*h, 0xFF), c.expect);
            EXPECT_EQ(SafeWith(*h, '\\'), c.expect);
        }
    }
}

TEST(NameRule, FolderHeadersAreJudgedWithTheName) {
    struct FolderCase {
        std::string folder;
        std::string name;
        std::string expect;
    };
    const FolderCase cases[] = {
        {"..\xFF..\xFF", "PWNED.txt", "PWNED.txt"},
        {"..\xFF..\xFF", "..\xFF..\xFFx", "x"},
        {"\xFF\xFF", "\\x", "x"},
        {"C:\xFF", "D:x", "x"},
        {"ok\xFF", ".", "ok"},
    };
    for (const FolderCase& c : cases)
        for (int level : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " " << c.expect);
            lzhtest::MemberSpec m = lzhtest::Stored(c.name, "d", level);
            m.directory = c.folder;
            EXPECT_EQ(SafeWith(*Read(lzhtest::Member(m)), '/'), c.expect);
        }
}

TEST(NameRule, Utf16NamesAndFoldersFollowTheSameRule) {
    lzhtest::MemberSpec m = lzhtest::Stored("", "d", 2);
    m.utf16Dir = u"..\\C:/\u65e5/../";
    m.utf16Name = u"../C:x";
    EXPECT_EQ(SafeWith(*Read(lzhtest::Member(m)), '/'), "\xe6\x97\xa5/x");
}

// Old Amiga tools write an empty folder as a "-lh0-" member with a folder path and no name.
TEST(NameRule, EmptyFileNameWithAFolderIsAFolder) {
    struct KindCase {
        int level;
        std::string name, folder;
        bool folderKind;
    };
    const KindCase cases[] = {
        {0, "empty\\", "", true},
        {1, "", "empty\xFF", true},
        {2, "", "empty\xFF", true},
        {3, "",
         "a\xFF"
         "b",
         true},
        {0, "empty\xFF", "", true},
        {2, "", "", false},
        {2, "x", "empty\xFF", false},
        {0, "x", "", false},
        {1, "a\\x", "", false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " " << c.name << c.folder);
        lzhtest::MemberSpec m = lzhtest::Stored(c.name, "", c.level);
        m.directory = c.folder;
        EXPECT_EQ(Read(lzhtest::Member(m))->IsDirectory(), c.folderKind);
    }
}
