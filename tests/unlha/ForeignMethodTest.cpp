// Members of other tools' methods: PMarc's -pm1- and -pm2- and LHARK's stream (-lk7-, stored as
// "-lh7-"). The library reads them; no self-extractor stub takes them.
#include "Encoders.h"
#include "LibFixture.h"
#include "Lk7Encoder.h"
#include "LzhBuilder.h"
#include "PmEncoders.h"
#include "PmarcSfx.h"
#include "SfxTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace unlhatest;

namespace {

const std::string kData = lzhtest::MixedData(40000, 17);

// A level-1 member as LHARK writes it: OS id ' ' (0x20).
std::string LharkMember(const lzhtest::MemberSpec& m) {
    std::string h = lzhtest::Member(m);
    const std::size_t base = static_cast<unsigned char>(h[0]) + 2u;
    h[base - 3] = ' ';
    unsigned char sum = 0;
    for (std::size_t i = 2; i < base; ++i)
        sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(h[i]));
    h[1] = static_cast<char>(sum);
    return h;
}

lzhtest::MemberSpec Foreign(const char* method, const std::string& packed) {
    lzhtest::MemberSpec m = lzhtest::Stored("foreign.bin", kData, 1);
    m.method = method;
    m.packed = packed;
    return m;
}

fs::path Place(const std::string& bytes, const char* name = "FOREIGN.LZH") {
    fs::path p = FreshDir("foreign") / name;
    lzhtest::WriteFile(p.string(), bytes);
    return p;
}

std::string Sample(const char* name) {
    return lzhtest::ReadFile(std::string(std::getenv("VB_SOURCE_DIR")) +
                             "/tests/unlha_core/other-methods/" + name);
}

} // namespace

TEST(ForeignMethods, ReadByEveryCommandLeftOutOfStubs) {
    const Library& lib = Library::Get();
    struct Case {
        const char* method; // as listed
        std::string member;
    };
    const Case cases[] = {
        {"-pm1-", lzhtest::Member(Foreign("-pm1-", lzhtest::EncodePm1(kData)))},
        {"-pm2-", lzhtest::Member(Foreign("-pm2-", lzhtest::EncodePm2(kData)))},
        {"-lk7-", lzhtest::Member(Foreign("-lk7-", lzhtest::EncodeLk7(kData)))},
        {"-lk7-", LharkMember(Foreign("-lh7-", lzhtest::EncodeLk7(kData)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        fs::path archive =
            Place(c.member + lzhtest::Member(lzhtest::Stored("kept.txt", "kept", 1)) +
                  std::string(1, '\0'));
        const std::string a = Quote(archive.string());
        EXPECT_EQ(lib.UnLhaCheckArchive(archive.string().c_str(), 2), 1);
        std::string out;
        ASSERT_EQ(Shell(UnlhaCommand() + " v " + a, &out), 0);
        EXPECT_NE(out.find(c.method), std::string::npos) << out;
        EXPECT_EQ(Shell(UnlhaCommand() + " t " + a + " 2>&1", &out), 0) << out;
        fs::path dest = archive.parent_path() / "x";
        EXPECT_EQ(Shell(UnlhaCommand() + " x " + a + " " + Quote(dest.string()) + " 2>&1", &out), 0)
            << out;
        EXPECT_TRUE(lzhtest::ReadFile((dest / "foreign.bin").string()) == kData);
        EXPECT_EQ(Shell(UnlhaCommand() + " e " + a + " " + Quote((dest / "e").string()) +
                        " >/dev/null 2>&1"),
                  0);
        EXPECT_TRUE(lzhtest::ReadFile((dest / "e" / "foreign.bin").string()) == kData);
        // No stub extracts it: -gu0 leaves it out and counts it, -gu1 refuses the archive.
        fs::path out0 = archive.parent_path() / "gu0", out1 = archive.parent_path() / "gu1";
        fs::create_directories(out0);
        fs::create_directories(out1);
        for (const char* kind : {"s -jyo", "s -jw2", "s -gw2"}) {
            const bool have = HaveStub(kind[4] == 'y' ? 0 : kind[4] == 'w' ? 1 : 2);
            EXPECT_EQ(lib.Run(std::string(kind) + " -gu0 -x1 " + archive.string() + " " +
                              out0.string() + "/"),
                      have ? 1 : static_cast<int16_t>(0x800E))
                << kind;
            EXPECT_EQ(lib.Run(std::string(kind) + " -gu1 -x1 " + archive.string() + " " +
                              out1.string() + "/"),
                      have ? static_cast<int16_t>(0x8012) : static_cast<int16_t>(0x800E))
                << kind;
            fs::remove(out0 / "FOREIGN.EXE");
        }
        EXPECT_TRUE(FilesIn(out1).empty());
    }
}

// The three real archives extract with their sizes and CRCs; lhasa agrees on PMarc's.
TEST(ForeignMethods, RealArchives) {
    struct Case {
        const char* file;
        const char* member;
        std::size_t size;
        const char* method;
    };
    for (const Case& c :
         {Case{"pm1.pma", "COPYING.TXT", 25284, "-pm1-"}, Case{"pm2.pma", "GPL-2.", 18176, "-pm2-"},
          Case{"lk7.lzh", "GPL-2", 18092, "-lk7-"}}) {
        SCOPED_TRACE(c.file);
        fs::path archive = Place(Sample(c.file), c.file);
        const std::string a = Quote(archive.string());
        std::string out;
        EXPECT_EQ(Shell(UnlhaCommand() + " v " + a, &out), 0);
        EXPECT_NE(out.find(c.method), std::string::npos) << out;
        EXPECT_EQ(Shell(UnlhaCommand() + " t " + a + " 2>&1", &out), 0) << out;
        fs::path dest = archive.parent_path() / "x";
        ASSERT_EQ(Shell(UnlhaCommand() + " x " + a + " " + Quote(dest.string()) + " 2>&1", &out), 0)
            << out;
        fs::path file;
        for (const auto& e : fs::directory_iterator(dest))
            file = e.path();
        const std::string data = lzhtest::ReadFile(file.string());
        EXPECT_EQ(data.size(), c.size);
        if (c.method[1] == 'p') {
            std::string printed;
            EXPECT_EQ(Shell("lhasa pq " + a + " 2>/dev/null", &printed), 0);
            EXPECT_TRUE(printed == data);
        }
    }
}

// The header rule can be wrong both ways: the other reading is tried before an error.
TEST(ForeignMethods, OtherLh7ReadingWhenTheRuleIsWrong) {
    const std::string common = lzhtest::EncodeStaticHuffman(kData, 16, 17, 5);
    const std::string lhark = lzhtest::EncodeLk7(kData);
    lzhtest::MemberSpec ours = Foreign("-lh7-", common);  // by the rule LHARK's
    lzhtest::MemberSpec edited = Foreign("-lh7-", lhark); // by the rule the common one
    const std::string members[] = {LharkMember(ours), lzhtest::Member(edited)};
    for (int i = 0; i < 2; ++i) {
        fs::path archive = Place(members[i] + std::string(1, '\0'));
        const std::string a = Quote(archive.string());
        EXPECT_EQ(Library::Get().UnLhaCheckArchive(archive.string().c_str(), 2), 1);
        std::string out;
        EXPECT_EQ(Shell(UnlhaCommand() + " t " + a + " 2>&1", &out), 0) << out;
        fs::path dest = archive.parent_path() / "x";
        EXPECT_EQ(Shell(UnlhaCommand() + " x " + a + " " + Quote(dest.string()) + " 2>&1", &out), 0)
            << out;
        EXPECT_TRUE(lzhtest::ReadFile((dest / "foreign.bin").string()) == kData);
        // p finds the reading before it writes; t takes it for several archives at a time.
        EXPECT_EQ(Shell(UnlhaCommand() + " p " + a + " 2>/dev/null", &out), 0);
        EXPECT_TRUE(out == kData);
        EXPECT_EQ(Shell(UnlhaCommand() + " t --jobs 2 " + a + " " + a + " 2>&1", &out), 0) << out;
        // A stream is read once: the header's rule alone decides, and the error says so.
        for (const char* verb : {"t", "p"}) {
            EXPECT_NE(Shell("cat " + a + " | " + UnlhaCommand() + " " + verb + " - 2>&1 >/dev/null",
                            &out),
                      0);
            EXPECT_NE(out.find(i == 0 ? "(read as LHARK's -lk7- by its header alone"
                                      : "(read as the common -lh7- by its header alone"),
                      std::string::npos)
                << out;
        }
        // s goes by the reading that works: the common stream goes into the self-extractor
        // (under our own OS id), LHARK's is one no stub takes.
        if (!HaveStub(0))
            continue;
        std::string text;
        fs::path sfx = archive.parent_path() / "sfx";
        fs::create_directories(sfx);
        EXPECT_EQ(Library::Get().Run("s -gu1 -x1 " + archive.string() + " " + sfx.string() + "/"),
                  i == 0 ? 0 : static_cast<int16_t>(0x8012));
        if (i == 0) {
            EXPECT_EQ(
                Shell(UnlhaCommand() + " t " + Quote((sfx / "FOREIGN.EXE").string()) + " 2>&1",
                      &text),
                0)
                << text;
        }
    }
}

// The bytes this process has read so far, from /proc/self/io.
std::uint64_t BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

// s decodes a common -lh7- member once, from the bytes it copies: it reads the archive no more
// than t does (both read ahead the same way).
TEST(ForeignMethods, SfxReadsACommonLh7MemberOnce) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    const std::string data = lzhtest::MixedData(1 << 18, 5);
    lzhtest::MemberSpec m = lzhtest::Stored("big.bin", data, 1);
    m.method = "-lh7-";
    m.packed = lzhtest::EncodeStaticHuffman(data, 16, 17, 5);
    fs::path archive = Place(lzhtest::Member(m) + '\0', "BIG.LZH");
    fs::path sfx = archive.parent_path() / "sfx";
    fs::create_directories(sfx);
    auto bytesRead = [](const std::string& command) {
        const std::uint64_t before = BytesRead();
        EXPECT_EQ(Library::Get().Run(command), 0) << command;
        return double(BytesRead() - before);
    };
    const double tested = bytesRead("t " + archive.string());
    const double made = bytesRead("s -x1 " + archive.string() + " " + sfx.string() + "/");
    EXPECT_GT(tested, double(fs::file_size(archive)));
    EXPECT_LT(made / tested, 1.3) << made << " bytes read by s, " << tested << " by t";
    std::string out;
    EXPECT_EQ(Shell(UnlhaCommand() + " t " + Quote((sfx / "BIG.EXE").string()) + " 2>&1", &out), 0)
        << out;
}

// LHARK's stream under a header the rule reads as the common one: s tries that reading first,
// then takes back what it wrote. -gu0 leaves the member out, and the output is the one made
// without it; -gu1 refuses the archive.
TEST(ForeignMethods, SfxTakesBackALharkStreamReadAsCommon) {
    lzhtest::MemberSpec edited = Foreign("-lh7-", lzhtest::EncodeLk7(kData));
    const std::string first = lzhtest::Member(lzhtest::Stored("first.txt", "first", 1));
    const std::string last = lzhtest::Member(lzhtest::Stored("last.txt", "last", 1));
    fs::path archive = Place(first + lzhtest::Member(edited) + last + '\0');
    fs::path without = Place(first + last + '\0');
    for (const char* kind : {"s -jyo", "s -jw2", "s -gw2"}) {
        SCOPED_TRACE(kind);
        if (!HaveStub(kind[4] == 'y' ? 0 : kind[4] == 'w' ? 1 : 2))
            continue;
        auto make = [&](const fs::path& a, const char* leaveOut) {
            fs::path dir = a.parent_path() / (std::string(kind + 2) + leaveOut);
            fs::create_directories(dir);
            return std::pair{Library::Get().Run(std::string(kind) + " " + leaveOut + " -x1 " +
                                                a.string() + " " + dir.string() + "/"),
                             dir / "FOREIGN.EXE"};
        };
        auto [code, exe] = make(archive, "-gu0");
        EXPECT_EQ(code, 1);
        auto [plainCode, plain] = make(without, "-gu0");
        EXPECT_EQ(plainCode, 0);
        EXPECT_TRUE(lzhtest::ReadFile(exe.string()) == lzhtest::ReadFile(plain.string()));
        std::string out;
        EXPECT_EQ(Shell(UnlhaCommand() + " t " + Quote(exe.string()) + " 2>&1", &out), 0) << out;
        auto [refused, none] = make(archive, "-gu1");
        EXPECT_EQ(refused, static_cast<int16_t>(0x8012));
        EXPECT_FALSE(fs::exists(none));
    }
}

// A "-lh7-" stream that neither reading decodes fails cleanly, and nothing of it is written.
TEST(ForeignMethods, LharkLh7StreamFailsCleanly) {
    lzhtest::MemberSpec other =
        Foreign("-lh7-", lzhtest::EncodeStaticHuffman(kData.substr(1) + "!", 16, 17, 5));
    lzhtest::MemberSpec wide = Foreign("-lh7-", lzhtest::EncodeStaticHuffman(kData, 16, 17, 5));
    wide.packed[6] = static_cast<char>(0xFF); // more position codes than -lh7- has
    for (const lzhtest::MemberSpec& m : {other, wide}) {
        fs::path archive = Place(LharkMember(m) + '\0');
        std::string out;
        EXPECT_EQ(Shell(UnlhaCommand() + " t " + Quote(archive.string()) + " 2>&1", &out), 1);
        EXPECT_NE(out.find("foreign.bin"), std::string::npos) << out;
        fs::path dest = archive.parent_path() / "x";
        EXPECT_EQ(Shell(UnlhaCommand() + " x " + Quote(archive.string()) + " " +
                        Quote(dest.string()) + " >/dev/null 2>&1"),
                  1);
        EXPECT_FALSE(fs::exists(dest / "foreign.bin"));
    }
}

// PMarc's own self-extractor (a .COM whose pseudo-header says "-pms-") is found and extracts.
TEST(ForeignMethods, PmarcSelfExtractor) {
    fs::path sfx = Place(lzhtest::PmarcSelfExtractor(Sample("pm2.pma")), "SFX.COM");
    const std::string a = Quote(sfx.string());
    EXPECT_EQ(Library::Get().UnLhaCheckArchive(sfx.string().c_str(), 2), 1);
    std::string out;
    EXPECT_EQ(Shell(UnlhaCommand() + " t " + a + " 2>&1", &out), 0) << out;
    fs::path dest = sfx.parent_path() / "x";
    ASSERT_EQ(Shell(UnlhaCommand() + " x " + a + " " + Quote(dest.string()) + " 2>&1", &out), 0)
        << out;
    const std::string data = lzhtest::ReadFile((dest / "GPL-2.").string());
    EXPECT_EQ(data.size(), 18176u);
    EXPECT_EQ(lzhtest::Crc16(data), 0x83CD);
}
