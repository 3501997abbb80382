#include "HostileNames.h"
#include "LibFixture.h"
#include "SfxTestSupport.h"
#include "unlha/core/Lzh.h"
#include "unlha/sfx/HeaderWriter.h"

#include <gtest/gtest.h>

using namespace unlhatest;
using unlha::core::u8;

namespace {

// Raw member headers of an archive in memory, as the core reads them.
struct Bytes {
    std::string data;
    static unlha::core::i32 ReadAt(void* self, unlha::core::fsize at, u8* buf, unlha::core::u32 n) {
        const std::string& d = static_cast<Bytes*>(self)->data;
        if (at >= d.size())
            return 0;
        std::size_t k = std::min<std::size_t>(n, d.size() - at);
        std::copy_n(d.data() + at, k, buf);
        return static_cast<unlha::core::i32>(k);
    }
};

std::vector<unlha::core::Header> Headers(const std::string& archive) {
    Bytes b{archive};
    unlha::core::Source src{&b, &Bytes::ReadAt};
    std::vector<unlha::core::Header> out;
    unlha::core::Header h;
    for (unlha::core::fsize at = 0;; at = h.nextOffset) {
        unlha::core::Status s = unlha::core::ReadHeader(src, at, h);
        if (s != unlha::core::Status::Ok) {
            EXPECT_EQ(s, unlha::core::Status::End);
            return out;
        }
        out.push_back(h);
    }
}

// The raw parts of a written header (folder, then name), split at every separator: 0xFF,
// '/', and '\' unless it is the second byte of a CP932 character.
std::vector<std::string> RawParts(const unlha::core::Header& h) {
    std::string all(reinterpret_cast<const char*>(h.dir), h.dirLength);
    all += '\xFF';
    all.append(reinterpret_cast<const char*>(h.name), h.nameLength);
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < all.size(); ++i) {
        u8 c = static_cast<u8>(all[i]);
        bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        if (lead && i + 1 < all.size()) {
            parts.back() += all.substr(i++, 2);
        } else if (c == 0xFF || c == '/' || c == '\\') {
            parts.emplace_back();
        } else {
            parts.back() += all[i];
        }
    }
    std::erase_if(parts, [](const std::string& p) { return p.empty(); });
    return parts;
}

void ExpectRuleHolds(const std::vector<std::string>& parts) {
    for (const std::string& p : parts) {
        EXPECT_NE(p, ".");
        EXPECT_NE(p, "..");
        bool drive = p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<u8>(p[0]));
        EXPECT_FALSE(drive) << p;
    }
}

std::string Climb(int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += "..\xFF";
    return s;
}

struct Hostile {
    std::string path;  // raw, as PathMember places it
    std::string where; // relative path below DESTDIR, as `l` shows it
};

const Hostile kCases[] = {
    {"..\xFF..\xFFPWNED.txt", "PWNED.txt"},
    {Climb(30) + "tmp\xFF"
                 "vb-safety-abs.txt",
     "tmp/vb-safety-abs.txt"},
    {"\xFF"
     "root.txt",
     "root.txt"},
    {".\xFF.\xFF"
     "dots.txt",
     "dots.txt"},
    {"..\\\xFF..\xFF\\mixed.txt", "mixed.txt"},
    {"in\xFF"
     "C:\xFF"
     "drive.txt",
     "in/drive.txt"},
    {"\x95\x5C\xFF..\xFFkanji.txt", "\xe8\xa1\xa8/kanji.txt"},
};

} // namespace

// Every verb sees the same safe path, at every header level.
TEST(HostileNames, ListExtractAndSfxKeepEveryPartInside) {
    for (int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        fs::path dir = FreshDir("hostile");
        fs::path dest = dir / "a" / "b" / "dest";
        fs::create_directories(dest);
        std::vector<lzhtest::MemberSpec> members;
        for (const Hostile& c : kCases)
            members.push_back(lzhtest::PathMember(level, c.path, c.where));
        const fs::path archive = dir / "hostile.lzh";
        lzhtest::WriteFile(archive.string(), lzhtest::Archive(members));

        std::string listing;
        ASSERT_EQ(Shell(UnlhaCommand() + " l " + Quote(archive.string()), &listing), 0);
        EXPECT_EQ(listing.find(".."), std::string::npos) << listing;
        std::string err;
        EXPECT_EQ(Shell(UnlhaCommand() + " x " + Quote(archive.string()) + " " +
                            Quote(dest.string()) + " 2>&1",
                        &err),
                  0)
            << err;
        EXPECT_FALSE(fs::exists(dir / "a" / "PWNED.txt"));
        EXPECT_FALSE(fs::exists(dir / "tmp"));
        EXPECT_FALSE(fs::exists("/tmp/vb-safety-abs.txt"));
        for (const Hostile& c : kCases) {
            EXPECT_TRUE(listing.find(" " + c.where + "\n") != std::string::npos ||
                        listing.find(" " + c.where + "  (stored name made safe)\n") !=
                            std::string::npos)
                << listing;
            EXPECT_TRUE(fs::exists(dest / c.where)) << c.where;
            if (fs::exists(dest / c.where)) {
                EXPECT_EQ(lzhtest::ReadFile((dest / c.where).string()), c.where);
            }
        }

        if (!HaveStub(0))
            continue;
        for (int gm : {0, 1, 2}) {
            fs::path out = FreshDir("hostile-sfx");
            std::string report;
            ASSERT_EQ(Library::Get().Run("s -+ -gm" + std::to_string(gm) + " " + archive.string() +
                                             " " + out.string() + "/",
                                         &report),
                      0)
                << report;
            auto headers = Headers(ArchivePart(out / "hostile.EXE", 0));
            ASSERT_EQ(headers.size(), std::size(kCases));
            for (const auto& h : headers)
                ExpectRuleHolds(RawParts(h));
        }
    }
}

// U+00A5 becomes the byte 0x5C in CP932: in a header that `s` writes it is a separator.
TEST(HostileNames, Utf16NameKeepsItsPartsInsideWhenWrittenAsCp932) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    fs::path dir = FreshDir("yen");
    lzhtest::MemberSpec m = lzhtest::Stored("", "yen", 2);
    m.utf16Name = u"..\u00A5..\u00A5PWNED.txt";
    m.utf16Dir = u"..\u00A5";
    lzhtest::WriteFile((dir / "yen.lzh").string(), lzhtest::Archive({m}));
    for (int gm : {0, 1, 2}) {
        fs::path out = FreshDir("yen-sfx");
        std::string report;
        ASSERT_EQ(Library::Get().Run("s -+ -gm" + std::to_string(gm) + " " +
                                         (dir / "yen.lzh").string() + " " + out.string() + "/",
                                     &report),
                  0)
            << report;
        auto headers = Headers(ArchivePart(out / "yen.EXE", 0));
        ASSERT_EQ(headers.size(), 1u);
        EXPECT_EQ(RawParts(headers[0]), std::vector<std::string>{"PWNED.txt"});
    }
}

// C0 and C1 controls (here CSI, U+009B) never reach the terminal or the file system.
TEST(HostileNames, ControlCharactersAreReplaced) {
    fs::path dir = FreshDir("controls");
    lzhtest::MemberSpec wide = lzhtest::Stored("", "1", 2);
    wide.utf16Name = u"a\u009B2J\u0085\u001B.txt";
    // 0x85 0x5C is no CP932 character: the name is read as Latin-1 (U+0085 and '\').
    lzhtest::MemberSpec narrow = lzhtest::Stored("b\x85\x5C\x9B.txt", "2", 1);
    // Two high surrogates in a row: no surrogate may reach the text either.
    lzhtest::MemberSpec surrogates = lzhtest::Stored("", "3", 2);
    surrogates.utf16Name = {u'c', char16_t(0xD800), char16_t(0xD800), u'.', u't'};
    lzhtest::WriteFile((dir / "c.lzh").string(), lzhtest::Archive({wide, narrow, surrogates}));
    std::string listing;
    ASSERT_EQ(Shell(UnlhaCommand() + " l " + Quote((dir / "c.lzh").string()), &listing), 0);
    EXPECT_EQ(listing.find("\xC2\x9B"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("\xC2\x85"), std::string::npos) << listing;
    EXPECT_NE(listing.find(" a_2J__.txt\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find(" b___.txt  (stored name made safe)\n"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("\xED\xA0\x80"), std::string::npos) << listing;
    ASSERT_EQ(Shell(UnlhaCommand() + " x " + Quote((dir / "c.lzh").string()) + " " +
                    Quote((dir / "d").string())),
              0);
    EXPECT_EQ(FilesIn(dir / "d").size(), 3u);
    EXPECT_TRUE(fs::exists(dir / "d" / "a_2J__.txt"));
    EXPECT_TRUE(fs::exists(dir / "d" / "b___.txt"));
}

// A folder entry for the destination itself ("." as jlha writes it, or a path of nothing
// but "..") is nothing to make.
TEST(HostileNames, FolderEntryForTheDestinationIsSkippedSilently) {
    fs::path dir = FreshDir("dot");
    fs::create_directories(dir / "src" / "sub");
    lzhtest::WriteFile((dir / "src" / "a.txt").string(), "a");
    lzhtest::WriteFile((dir / "src" / "sub" / "b.txt").string(), "b");
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        const fs::path jlha = dir / ("jlha" + std::to_string(level) + ".lzh");
        ASSERT_EQ(Shell("cd " + Quote((dir / "src").string()) + " && jlha c" +
                        std::to_string(level) + "q " + Quote(jlha.string()) + " . >/dev/null 2>&1"),
                  0);
        lzhtest::MemberSpec up = lzhtest::Stored("", "", level == 0 ? 1 : level);
        up.method = "-lhd-";
        up.directory = "..\xFF..\xFF";
        lzhtest::MemberSpec dot = lzhtest::Stored(level < 2 ? ".\\" : "", "", level);
        dot.method = "-lhd-";
        if (level == 2)
            dot.directory = ".\xFF";
        const fs::path made = dir / ("made" + std::to_string(level) + ".lzh");
        lzhtest::WriteFile(made.string(),
                           lzhtest::Archive({up, dot, lzhtest::Stored("c.txt", "c", level)}));
        for (const fs::path& a : {jlha, made}) {
            std::string out;
            ASSERT_EQ(Shell(UnlhaCommand() + " l " + Quote(a.string()) + " 2>&1", &out), 0);
            EXPECT_EQ(out.find("no name"), std::string::npos) << out;
            EXPECT_EQ(out.find(".."), std::string::npos) << out;
            const fs::path dest = dir / ("out-" + a.stem().string());
            EXPECT_EQ(Shell(UnlhaCommand() + " x " + Quote(a.string()) + " " +
                                Quote(dest.string()) + " 2>&1",
                            &out),
                      0);
            EXPECT_EQ(out, "");
            if (!HaveStub(0))
                continue;
            // `s` leaves it out, without counting it as left out.
            const fs::path sfx = FreshDir("dot-sfx");
            ASSERT_EQ(Library::Get().Run("s -+ " + a.string() + " " + sfx.string() + "/"), 0);
            for (const auto& h : Headers(ArchivePart(sfx / (a.stem().string() + ".EXE"), 0)))
                EXPECT_FALSE(RawParts(h).empty());
        }
        EXPECT_EQ(lzhtest::ReadFile(
                      (dir / ("out-jlha" + std::to_string(level)) / "sub" / "b.txt").string()),
                  "b");
        EXPECT_EQ(FilesIn(dir / ("out-made" + std::to_string(level))),
                  std::vector<std::string>{"c.txt"});
    }
}

// Old Amiga tools store an empty folder as a "-lh0-" member with a folder path and no name.
TEST(HostileNames, EmptyFileNameWithAFolderPathIsAFolder) {
    fs::path dir = FreshDir("amiga");
    lzhtest::MemberSpec l0 = lzhtest::Stored("zero\\", "", 0);
    lzhtest::MemberSpec l1 = lzhtest::Stored("", "", 1);
    l1.directory = "one\xFF";
    lzhtest::MemberSpec l2 = lzhtest::Stored("", "", 2);
    l2.directory = "two\xFF"
                   "deep\xFF";
    const fs::path archive = dir / "amiga.lzh";
    lzhtest::WriteFile(archive.string(), lzhtest::Archive({l0, l1, l2}));
    std::string listing;
    ASSERT_EQ(Shell(UnlhaCommand() + " l " + Quote(archive.string()), &listing), 0);
    for (const char* shown : {" zero/\n", " one/\n", " two/deep/\n"})
        EXPECT_NE(listing.find(shown), std::string::npos) << listing;
    ASSERT_EQ(
        Shell(UnlhaCommand() + " x " + Quote(archive.string()) + " " + Quote((dir / "d").string())),
        0);
    EXPECT_TRUE(fs::is_directory(dir / "d" / "zero"));
    EXPECT_TRUE(fs::is_directory(dir / "d" / "one"));
    EXPECT_TRUE(fs::is_directory(dir / "d" / "two" / "deep"));
    if (!HaveStub(0))
        return;
    for (int gm : {0, 1, 2}) {
        fs::path out = FreshDir("amiga-sfx");
        ASSERT_EQ(Library::Get().Run("s -+ -gm" + std::to_string(gm) + " " + archive.string() +
                                     " " + out.string() + "/"),
                  0);
        for (const auto& h : Headers(ArchivePart(out / "amiga.EXE", 0)))
            EXPECT_TRUE(h.IsDirectory());
    }
}

// Every part of up to four of these: the writer takes exactly those the rule leaves as they
// are, plain ASCII (its short way) or not.
TEST(HostileNames, HeaderWriterTakesThePartsTheRuleKeeps) {
    unlha::core::Header h{};
    std::copy_n("-lh0-", 5, h.methodId);
    const std::string alphabet = std::string("a.:C/\\\xFF ~\x01\x7F\x95", 12);
    const std::vector<std::string> parts = lzhtest::EveryName(alphabet, 4);
    for (const std::string& part : parts) {
        std::string kept(part.size() + 1, '\0');
        const bool keeps =
            unlha::core::MakeSafePath(nullptr, 0, reinterpret_cast<const u8*>(part.data()),
                                      static_cast<unlha::core::u32>(part.size()), false,
                                      reinterpret_cast<u8*>(kept.data()),
                                      static_cast<unlha::core::u32>(kept.size()),
                                      0xFF) == static_cast<unlha::core::i32>(part.size()) &&
            kept.compare(0, part.size(), part) == 0;
        for (int level : {0, 1, 2}) {
            const std::string shown = ::testing::PrintToString(part);
            EXPECT_EQ(unlha::WriteHeader(h, {part}, level).has_value(), keeps) << level << shown;
            EXPECT_EQ(unlha::WriteHeader(h, {"d", part, "f"}, level).has_value(), keeps)
                << level << shown;
        }
    }
}

// The header writer takes only parts that the rule leaves as they are.
TEST(HostileNames, HeaderWriterRefusesPartsThatBreakTheRule) {
    unlha::core::Header h{};
    h.methodId[0] = '-', h.methodId[1] = 'l', h.methodId[2] = 'h', h.methodId[3] = '0';
    h.methodId[4] = '-';
    using Parts = std::vector<std::string>;
    const Parts refused[] = {{},       {""},    {"."},     {"a", ".."}, {"C:", "x"}, {"a", "C:x"},
                             {"a\\b"}, {"a/b"}, {"a\xFF"}, {"a\x01"},   {"\x95"}};
    for (const Parts& parts : refused)
        for (int level : {0, 1, 2})
            EXPECT_FALSE(unlha::WriteHeader(h, parts, level).has_value())
                << level << " " << (parts.empty() ? "(none)" : parts.back());
    for (int level : {0, 1, 2}) {
        auto written = unlha::WriteHeader(h, {"dir", "\x95\x5C.txt"}, level);
        ASSERT_TRUE(written.has_value());
        auto back = Headers(*written + std::string(1, '\0'));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(RawParts(back[0]), (Parts{"dir", "\x95\x5C.txt"}));
    }
}

// What the writer writes the reader reads: a folder field of up to kNameMax bytes (each part
// with its separator), and nothing longer.
TEST(HostileNames, HeaderWriterKeepsTheReadersLimit) {
    unlha::core::Header h{};
    std::copy_n("-lh0-", 5, h.methodId);
    using Parts = std::vector<std::string>;
    for (std::size_t folders : {650, 4096, 4097}) {
        Parts parts(folders / 100, std::string(99, 'f'));
        parts.push_back(std::string(folders % 100 - 1, 'g'));
        parts.push_back("a.txt");
        for (int level : {1, 2}) {
            SCOPED_TRACE(testing::Message() << folders << " at level " << level);
            auto written = unlha::WriteHeader(h, parts, level);
            ASSERT_EQ(written.has_value(), folders <= unlha::core::Header::kNameMax);
            if (!written)
                continue;
            auto back = Headers(*written + std::string(1, '\0'));
            ASSERT_EQ(back.size(), 1u);
            EXPECT_EQ(RawParts(back[0]), parts);
        }
    }
}
