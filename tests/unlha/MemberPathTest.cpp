// MemberPathUtf8 against the full rule: its short way for plain ASCII names must give exactly
// what MemberComponentsUtf8 gives, joined.
#include "HostileArchive.h"
#include "LzhBuilder.h"
#include "unlha/MemberName.h"
#include "unlha/core/Lzh.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using unlha::core::Header;

struct Bytes {
    const std::string& data;
    static unlha::core::i32 ReadAt(void* self, unlha::core::fsize at, unlha::core::u8* buf,
                                   unlha::core::u32 n) {
        const std::string& d = static_cast<Bytes*>(self)->data;
        if (at >= d.size())
            return 0;
        std::size_t k = std::min<std::size_t>(n, d.size() - at);
        std::copy_n(d.data() + at, k, buf);
        return static_cast<unlha::core::i32>(k);
    }
};

std::string FullRule(const Header& h) {
    std::string out;
    for (const auto& p : unlha::MemberComponentsUtf8(h))
        out += (out.empty() ? "" : "/") + p;
    return out;
}

// Reads `member` and compares; `out` is reused, as a listing reuses it.
void ExpectSameAsRule(const lzhtest::MemberSpec& member, std::string& out) {
    const std::string bytes = lzhtest::Member(member);
    Bytes b{bytes};
    auto h = std::make_unique<Header>();
    ASSERT_EQ(unlha::core::ReadHeader({&b, &Bytes::ReadAt}, 0, *h), unlha::core::Status::Ok);
    unlha::MemberPathUtf8(*h, out);
    ASSERT_EQ(out, FullRule(*h)) << "folder \"" << member.directory << "\" name \"" << member.name
                                 << "\"";
}

TEST(MemberPath, ShortWayGivesTheRulesResult) {
    // Every name of up to four of these, in a folder header or not, 8-bit and UTF-16.
    const std::string alphabet = std::string("a.:C/\\\xFF ~");
    const char* folders[] = {"",     "d\xFF",   ".\xFF",  "..\xFF..\xFF", "C:\xFF",
                             "\xFF", "a:b\xFF", "x\xFFy", "\x81\xFF"};
    std::vector<std::string> names = {""};
    for (std::size_t from = 0, length = 1; length <= 4; ++length) {
        const std::size_t to = names.size();
        for (std::size_t i = from; i < to; ++i)
            for (char c : alphabet)
                names.push_back(names[i] + c);
        from = to;
    }
    std::string out = "left over";
    for (const std::string& name : names) {
        for (int level : {0, 1})
            ExpectSameAsRule(lzhtest::Stored(name, "", level), out);
        for (const char* folder : folders) {
            auto m = lzhtest::Stored(name, "", 2);
            m.directory = folder;
            ExpectSameAsRule(m, out);
        }
        if (name.find('\xFF') == std::string::npos) {
            auto m = lzhtest::Stored("", "", 2);
            m.utf16Name.assign(name.begin(), name.end());
            ExpectSameAsRule(m, out);
        }
    }
}

TEST(MemberPath, OtherNamesTakeTheFullRule) {
    std::string out;
    for (const auto& hostile : lzhtest::HostileMembers())
        ExpectSameAsRule(hostile.member, out);
    for (const std::string name : {"\x83\x65\x83\x58\x83\x67.TXT", "\x95\x5C\xFF..\xFFx",
                                   "BEL\x07.TXT", "A\x7F", "\xC2\x85x", "e\xE9t\xE9"})
        for (int level : {0, 2})
            ExpectSameAsRule(lzhtest::Stored(name, "", level), out);
}

} // namespace
