// The built DOS stub as the library embeds it, and other tools reading our self-extractor.
#include "LzhFixture.h"

#include "unlha/stubs/StubImage.h"
#include "unlha/stubs/dos/DosStubLayout.h"
#include "unlha/stubs/dos/DosStubMethods.h"

#include <gtest/gtest.h>

#include <cctype>

namespace stubtest {
namespace {
namespace fs = std::filesystem;

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

unsigned Word(const std::string& s, std::size_t at) {
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}

TEST(StubImage, EmbeddedBytesAreTheBuiltExeWithItsMzHeader) {
    const auto image = unlha::stubs::DosStub();
    const std::string exe = ReadFile(StubPath());
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(image.data), image.size), exe);
    EXPECT_LT(exe.size(), 24u * 1024);
    ASSERT_GE(exe.size(), 64u);
    EXPECT_EQ(exe.substr(0, 2), "MZ");
    // The load image ends exactly where the appended archive begins.
    const unsigned lastPage = Word(exe, 2);
    const unsigned pages = Word(exe, 4);
    EXPECT_EQ(pages * 512 - (lastPage ? 512 - lastPage : 0), exe.size());
    EXPECT_EQ(Word(exe, 6), 0u);       // no relocations
    EXPECT_EQ(Word(exe, 8), 2u);       // a 32-byte header
    EXPECT_EQ(Word(exe, 14), 0xFFF0u); // SS
    EXPECT_EQ(Word(exe, 16), 0xFFFEu); // SP
    EXPECT_EQ(Word(exe, 20), 0x100u);  // IP
    EXPECT_EQ(Word(exe, 22), 0xFFF0u); // CS
    // Minimum allocation fills the 64 KiB segment: PSP, image and the rest.
    EXPECT_EQ(0x10 + (exe.size() - 32 + 15) / 16 + Word(exe, 10), 0x1000u);
    EXPECT_EQ(exe.substr(unlha::stubs::kDosStubSignatureOffset, 8), "VBDOSSFX");
    EXPECT_EQ(exe[unlha::stubs::kDosStubFlagsOffset], unlha::stubs::kDosStubKeepPaths);
    using unlha::core::Method;
    for (Method m : {Method::Lh0, Method::Lh1, Method::Lh4, Method::Lh5, Method::Lh6, Method::Lh7,
                     Method::Lhd, Method::Lzs, Method::Lz4, Method::Lz5, Method::Pm0})
        EXPECT_TRUE(unlha::stubs::DosStubSupports(m));
    for (Method m : {Method::Pm1, Method::Pm2, Method::Unknown})
        EXPECT_FALSE(unlha::stubs::DosStubSupports(m));
}

TEST(StubImage, LhasaAndBsdtarReadOurSelfExtractor) {
    const fs::path src = FreshDir("src");
    WriteFile(src / "DIR1" / "BIG.TXT", Text(80000, 11));
    WriteFile(src / "DIR1" / "SMALL.TXT", "hi\r\n");
    WriteFile(src / "TOP.TXT", Text(5000, 12));
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        const fs::path sfx = FreshDir("sfx") / "SFX.EXE";
        WriteSelfExtractor(sfx, Jlha(src, level, level == 2 ? 7 : 5, {"DIR1", "TOP.TXT"}));
        int status = -1;
        const std::string tested = Lower(Shell("lhasa t '" + sfx.string() + "' 2>&1", &status));
        EXPECT_EQ(status, 0) << tested;
        for (const char* name : {"dir1/big.txt", "dir1/small.txt", "top.txt"})
            EXPECT_NE(tested.find(std::string(name) + "\t- tested"), std::string::npos) << tested;
        EXPECT_EQ(tested.find("crc"), std::string::npos) << tested;
        EXPECT_EQ(tested.find("error"), std::string::npos) << tested;

        const std::string listed = Lower(Shell("bsdtar -tf '" + sfx.string() + "' 2>&1", &status));
        EXPECT_EQ(status, 0) << listed;
        for (const char* name : {"dir1/big.txt", "dir1/small.txt", "top.txt"})
            EXPECT_NE(listed.find(name), std::string::npos) << listed;
        const fs::path out = FreshDir("bsdtar");
        Shell("bsdtar -xf '" + sfx.string() + "' -C '" + out.string() + "' 2>&1", &status);
        EXPECT_EQ(status, 0);
        // bsdtar picks the letter case from the archive's OS.
        const fs::path big =
            fs::exists(out / "dir1") ? out / "dir1" / "big.txt" : out / "DIR1" / "BIG.TXT";
        EXPECT_TRUE(ReadFile(big) == ReadFile(src / "DIR1" / "BIG.TXT"));
    }
}

} // namespace
} // namespace stubtest
