// Members of methods this library names but does not decode: PMarc's -pm1- and -pm2-, LHARK's
// -lk7-, and LHARK's own -lh7- variant.
#include "Encoders.h"
#include "LibFixture.h"
#include "LzhBuilder.h"
#include "SfxTestSupport.h"

#include <gtest/gtest.h>

using namespace unlhatest;

namespace {

const std::string kData = lzhtest::MixedData(4000, 17);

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

lzhtest::MemberSpec Foreign(const char* method) {
    lzhtest::MemberSpec m = lzhtest::Stored("foreign.bin", kData, 1);
    m.method = method;
    return m;
}

fs::path Place(const std::string& bytes) {
    fs::path p = FreshDir("foreign") / "FOREIGN.LZH";
    lzhtest::WriteFile(p.string(), bytes);
    return p;
}

} // namespace

TEST(ForeignMethods, ListedAndRefusedCleanly) {
    const Library& lib = Library::Get();
    for (const char* method : {"-lk7-", "-pm1-", "-pm2-"}) {
        SCOPED_TRACE(method);
        fs::path archive =
            Place(lzhtest::Archive({Foreign(method), lzhtest::Stored("kept.txt", "kept", 1)}));
        const std::string a = Quote(archive.string());
        EXPECT_EQ(lib.UnLhaCheckArchive(archive.string().c_str(), 1), 1);
        std::string out;
        ASSERT_EQ(Shell(UnlhaCommand() + " l " + a, &out), 0);
        EXPECT_NE(out.find(method), std::string::npos) << out;
        EXPECT_EQ(Shell(UnlhaCommand() + " t " + a + " 2>&1", &out), 1);
        EXPECT_NE(out.find("unsupported method"), std::string::npos) << out;
        EXPECT_NE(out.find("foreign.bin"), std::string::npos) << out;
        fs::path dest = archive.parent_path() / "x";
        EXPECT_EQ(Shell(UnlhaCommand() + " x " + a + " " + Quote(dest.string()) + " 2>&1", &out),
                  1);
        EXPECT_FALSE(fs::exists(dest / "foreign.bin"));
        EXPECT_EQ(lzhtest::ReadFile((dest / "kept.txt").string()), "kept");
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
                      have ? static_cast<int16_t>(0x800A) : static_cast<int16_t>(0x800E))
                << kind;
            fs::remove(out0 / "FOREIGN.EXE");
        }
        EXPECT_TRUE(FilesIn(out1).empty());
    }
}

// LHARK also writes -lh7- headers over a stream of its own. Decoded as the standard -lh7-, such a
// stream fails with a clean error, and nothing of the member is written.
TEST(ForeignMethods, LharkLh7StreamFailsCleanly) {
    lzhtest::MemberSpec other = Foreign("-lh7-");
    other.packed = lzhtest::EncodeStaticHuffman(kData.substr(1) + "!", 16, 17, 5);
    lzhtest::MemberSpec wide = Foreign("-lh7-");
    wide.packed = lzhtest::EncodeStaticHuffman(kData, 16, 17, 5);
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
