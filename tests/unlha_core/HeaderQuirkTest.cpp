// Headers of historical tools that bend the format, and the damage next to them that must still
// be refused.
#include "CoreTestSupport.h"
#include "LzhBuilder.h"
#include "QuirkHeaders.h"

#include "support/TestHome.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

using namespace unlha::core;
using lzhtest::Ext;
using lzhtest::RawMember;

namespace {

const std::string kData = "quirk data\r\n" + lzhtest::MixedData(700, 5);

std::string Path(const Header& h) {
    u8 out[600];
    i32 n = MakeSafePath(h, out, sizeof out, '/');
    return n < 0 ? std::string("(none)") : std::string(reinterpret_cast<char*>(out), n);
}

// Where the member's header ends and its data start.
std::size_t HeaderSize(const RawMember& m) {
    return lzhtest::Write(m).size() - m.packed.size();
}

} // namespace

TEST(HeaderQuirks, HistoricalHeadersAreRead) {
    struct Case {
        const char* what;
        RawMember member;
        const char* path;
    };
    const Case cases[] = {
        {"LHMelt 1.65, level 2", lzhtest::LhMeltMember("melt.txt", kData), "melt.txt"},
        {"Windows level 3", lzhtest::WindowsMember(3, {Ext(0x01, "three.txt")}, kData),
         "three.txt"},
        // The CP932 name too, as Windows tools write it; the UTF-16 one wins.
        {"UTF-16 name and folder",
         lzhtest::WindowsMember(2,
                                {Ext(0x01, "\x93\xfa\x96\x7b.txt"), Ext(0x02, "docs\xFF"),
                                 Ext(0x44, lzhtest::Utf16(u"\u65e5\u672c.txt")),
                                 Ext(0x45, lzhtest::Utf16(u"docs\\"))},
                                kData),
         "docs/\xe6\x97\xa5\xe6\x9c\xac.txt"},
        {"CP932 name with 0x5C", lzhtest::WindowsMember(2, {Ext(0x01, "\x95\x5C.txt")}, kData),
         "\x95\x5C.txt"},
        {"OS-9/68k LHA 2.01", lzhtest::Os9Member("os9.txt", kData), "os9.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string archive = lzhtest::Write(c.member) + '\0';
        coretest::MemorySource src{archive};
        auto h = std::make_unique<Header>();
        ASSERT_EQ(ReadHeader(src.Source(), 0, *h), Status::Ok);
        EXPECT_EQ(Path(*h), c.path);
        EXPECT_EQ(h->osId, static_cast<u8>(c.member.osId));
        EXPECT_EQ(h->dataOffset, HeaderSize(c.member));
        EXPECT_EQ(h->nextOffset, archive.size() - 1);
        auto out = coretest::ExtractAt(archive);
        EXPECT_EQ(out.status, Status::Ok);
        EXPECT_TRUE(out.data == kData);
        // Two members in a row, and the archive found as a whole.
        int members = 0;
        EXPECT_EQ(coretest::CheckAll(lzhtest::Write(c.member) + archive, &members), Status::Ok);
        EXPECT_EQ(members, 2);
        // lhasa, as the peer, reads the fixture the same.
        const auto file = vbtest::ProcessRoot() / "quirk.lzh";
        lzhtest::WriteFile(file.string(), archive);
        std::string printed;
        EXPECT_EQ(coretest::Run("lhasa pq '" + file.string() + "' 2>&1", &printed), 0);
        EXPECT_TRUE(printed == kData) << "lhasa printed " << printed.size() << " bytes";
    }
}

TEST(HeaderQuirks, ExtendedHeadersLongerThanTheirFields) {
    // Windows times of 24 bytes (creation, last write, last access) and a CRC header with a byte
    // after the CRC: the fields are read, the rest is skipped and counted in the CRC.
    coretest::MemorySource src{lzhtest::Write(lzhtest::LhMeltMember("t.txt", "x"))};
    Header h;
    ASSERT_EQ(ReadHeader(src.Source(), 0, h), Status::Ok);
    EXPECT_TRUE(h.hasFileTime);
    EXPECT_EQ(h.fileTime, 0x01D0000000000000ull + 10000000ull);
    // An attribute header with two bytes more than its one.
    RawMember m = lzhtest::WindowsMember(2, {Ext(0x01, "a")}, "y");
    m.extended.back() = Ext(0x40, std::string("\x21\x00\x00", 3));
    coretest::MemorySource src2{lzhtest::Write(m)};
    ASSERT_EQ(ReadHeader(src2.Source(), 0, h), Status::Ok);
    EXPECT_EQ(h.attribute, 0x21);
}

TEST(HeaderQuirks, DamageNextToTheQuirksIsRefused) {
    const RawMember melt = lzhtest::LhMeltMember("melt.txt", kData);
    const std::string meltBytes = lzhtest::Write(melt);
    const std::size_t meltCrc = HeaderSize(melt) - 6; // type, CRC, 0x0F, next size
    RawMember os9WithCrc = lzhtest::Os9Member("os9.txt", kData);
    os9WithCrc.extended.push_back(Ext(0x00, std::string("\0\0", 2)));
    const RawMember os9 = lzhtest::Os9Member("os9.txt", kData);
    std::string os9Bad = lzhtest::Write(os9);
    os9Bad[24] = 2; // the first extended header's size, shorter than its own size field
    const RawMember three = lzhtest::WindowsMember(3, {Ext(0x01, "three.txt")}, kData);

    auto flip = [](std::string s, std::size_t at) {
        s[at] = static_cast<char>(s[at] ^ 0x10);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        Status expect;
    };
    const Case cases[] = {
        {"LHMelt, wrong CRC", flip(meltBytes, meltCrc + 1), Status::BadChecksum},
        {"LHMelt, the byte after the CRC changed", flip(meltBytes, meltCrc + 3),
         Status::BadChecksum},
        {"LHMelt, a name byte changed", flip(meltBytes, 26 + 7 + 3), Status::BadChecksum},
        {"level 3, wrong CRC", flip(lzhtest::Write(three), 32 + 1), Status::BadChecksum},
        {"OS-9, a header CRC present", lzhtest::Write(os9WithCrc), Status::BadHeader},
        {"OS-9, the chain runs past the end of the file",
         lzhtest::Write(os9).substr(0, HeaderSize(os9) - 1), Status::Truncated},
        {"OS-9, a chain that does not hold together", os9Bad, Status::BadHeader},
    };
    for (const Case& c : cases) {
        coretest::MemorySource src{c.bytes};
        Header h;
        EXPECT_EQ(ReadHeader(src.Source(), 0, h), c.expect) << c.what;
    }
}

TEST(HeaderQuirks, LhMeltSelfExtractor) {
    // LHMelt's 32-bit Windows self-extractor: a PE with the archive at offset 31,744.
    const std::string file = lzhtest::PeStub(31744) +
                             lzhtest::Write(lzhtest::LhMeltMember("a.txt", "A")) +
                             lzhtest::Write(lzhtest::LhMeltMember("b.txt", kData)) + '\0';
    coretest::MemorySource src{file};
    auto h = std::make_unique<Header>();
    u8 buf[4096];
    fsize at = 0;
    ASSERT_EQ(FindArchive(src.Source(), 0, file.size(), file.size(), buf, sizeof buf, at, *h),
              Status::Ok);
    EXPECT_EQ(at, 31744u);
    int members = 0;
    EXPECT_EQ(coretest::CheckAll(file, &members), Status::Ok);
    EXPECT_EQ(members, 2);
}
