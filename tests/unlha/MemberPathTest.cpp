// MemberPathUtf8, MemberPartsUtf8 and MemberPartsCp932 against the full rule: their short way
// for plain ASCII names must give exactly what MemberComponentsUtf8 or MemberComponentsCp932
// gives (joined, for the path).
#include "HostileArchive.h"
#include "HostileNames.h"
#include "LibFixture.h"
#include "LzhBuilder.h"
#include "unlha/archive/ArchiveFile.h"
#include "unlha/archive/MemberName.h"

#include <gtest/gtest.h>

namespace {

using unlha::core::Header;

std::string FullRule(const Header& h) {
    std::string out;
    for (const auto& p : unlha::MemberComponentsUtf8(h))
        out += (out.empty() ? "" : "/") + p;
    return out;
}

// Writes the members as one archive and compares for each header read back, reusing one
// string as a listing does and one list of parts as extraction does.
void ExpectSameAsRule(const std::vector<lzhtest::MemberSpec>& members) {
    const auto path = unlhatest::FreshDir("member-path") / "A.LZH";
    lzhtest::WriteFile(path.string(), lzhtest::Archive(members));
    auto archive = unlha::ArchiveFile::Open(path.string());
    ASSERT_TRUE(archive);
    std::size_t seen = 0;
    std::string out = "left over";
    std::vector<std::string> parts = {"left", "over", "from", "before"}, cp932 = parts;
    auto status = archive->ForEach([&](const Header& h) {
        ++seen;
        unlha::MemberPathUtf8(h, out);
        EXPECT_EQ(out, FullRule(h))
            << "folder \"" << std::string(reinterpret_cast<const char*>(h.dir), h.dirLength)
            << "\" name \"" << std::string(reinterpret_cast<const char*>(h.name), h.nameLength)
            << "\"";
        unlha::MemberPartsUtf8(h, parts);
        EXPECT_EQ(parts, unlha::MemberComponentsUtf8(h)) << "as parts: " << out;
        unlha::MemberPartsCp932(h, cp932);
        EXPECT_EQ(cp932, unlha::MemberComponentsCp932(h)) << "as CP932 parts: " << out;
        return unlha::core::Status::Ok;
    });
    EXPECT_EQ(status, unlha::core::Status::Ok);
    EXPECT_EQ(seen, members.size());
}

TEST(MemberPath, ShortWayGivesTheRulesResult) {
    // Every name of up to four of these, in a folder header or not, 8-bit and UTF-16.
    const std::string alphabet = std::string("a.:C/\\\xFF ~");
    const char* folders[] = {"",     "d\xFF",   ".\xFF",  "..\xFF..\xFF", "C:\xFF",
                             "\xFF", "a:b\xFF", "x\xFFy", "\x81\xFF"};
    const std::vector<std::string> names = lzhtest::EveryName(alphabet, 4);
    std::vector<lzhtest::MemberSpec> members;
    for (const std::string& name : names) {
        for (int level : {0, 1})
            members.push_back(lzhtest::Stored(name, "", level));
        for (const char* folder : folders) {
            auto m = lzhtest::Stored(name, "", 2);
            m.directory = folder;
            members.push_back(m);
        }
        if (name.find('\xFF') == std::string::npos) {
            auto m = lzhtest::Stored("", "", 2);
            m.utf16Name.assign(name.begin(), name.end());
            members.push_back(m);
        }
    }
    ExpectSameAsRule(members);
}

TEST(MemberPath, OtherNamesTakeTheFullRule) {
    std::vector<lzhtest::MemberSpec> members;
    for (const auto& hostile : lzhtest::HostileMembers())
        members.push_back(hostile.member);
    for (const std::string name : {"\x83\x65\x83\x58\x83\x67.TXT", "\x95\x5C\xFF..\xFFx",
                                   "BEL\x07.TXT", "A\x7F", "\xC2\x85x", "e\xE9t\xE9"})
        for (int level : {0, 2})
            members.push_back(lzhtest::Stored(name, "", level));
    ExpectSameAsRule(members);
}

} // namespace
