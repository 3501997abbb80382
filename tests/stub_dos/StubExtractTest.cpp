// The DOS self-extractor unpacks jlha archives in DOSBox: every level, every method, folders.
#include "DosBox.h"
#include "Encoders.h"
#include "LzhBuilder.h"
#include "LzhFixture.h"

#include "unlha/stubs/dos/DosStubLayout.h"

#include <gtest/gtest.h>

#include <cctype>

namespace stubtest {
namespace {
namespace fs = std::filesystem;

// A source tree with folders, a file bigger than the 64 KiB window, and files that jlha stores.
fs::path MakeTree(const fs::path& dir) {
    WriteFile(dir / "DIR1" / "SUB" / "BIG.TXT", Text(150000, 1));
    WriteFile(dir / "DIR1" / "SMALL.TXT", "hi\r\n");
    WriteFile(dir / "DIR1" / "MID.TXT", Text(20000, 2));
    WriteFile(dir / "NOISE.BIN", Noise(3000, 3));
    WriteFile(dir / "TOP.TXT", Text(9000, 4));
    return dir;
}

const std::vector<std::string> kItems = {"DIR1", "NOISE.BIN", "TOP.TXT"};

void ExpectSameFiles(const fs::path& expected, const fs::path& actual) {
    const auto names = FilesBelow(expected);
    auto got = FilesBelow(actual);
    std::erase(got, "SFX.EXE");
    EXPECT_EQ(got, names) << actual;
    for (const auto& name : names)
        EXPECT_TRUE(ReadFile(actual / name) == ReadFile(expected / name)) << actual / name;
}

TEST(StubExtract, UnpacksEveryLevelAndMethodWithFolders) {
    const fs::path src = MakeTree(FreshDir("src"));
    const fs::path root = FreshDir("c");
    std::vector<DosRun> runs;
    std::vector<std::string> folders;
    for (int level : {0, 1, 2}) {
        for (int method : {5, 6, 7}) {
            const std::string archive = Jlha(src, level, method, kItems);
            ASSERT_FALSE(archive.empty());
            const std::string folder = "L" + std::to_string(level) + "M" + std::to_string(method);
            WriteFile(root / folder / "X.LZH", archive);
            const std::string listing =
                Shell("lhasa v '" + (root / folder / "X.LZH").string() + "'");
            EXPECT_NE(listing.find("-lh" + std::to_string(method) + "-"), std::string::npos);
            EXPECT_NE(listing.find("-lh0-"), std::string::npos);
            fs::remove(root / folder / "X.LZH");
            WriteSelfExtractor(root / folder / "SFX.EXE", archive);
            runs.push_back({folder, "SFX.EXE", ""});
            folders.push_back(folder);
        }
    }
    const auto results = RunDosBox(root, runs);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(folders[i]);
        EXPECT_EQ(results[i].exitCode, 0) << results[i].log;
        EXPECT_NE(results[i].log.find("DIR1\\SUB\\BIG.TXT  OK"), std::string::npos)
            << results[i].log;
        EXPECT_NE(results[i].log.find("5 files extracted."), std::string::npos) << results[i].log;
        ExpectSameFiles(src, root / folders[i]);
    }
}

TEST(StubExtract, TargetFolderArgumentAndPathFlag) {
    const fs::path src = MakeTree(FreshDir("src"));
    const fs::path root = FreshDir("c");
    const std::string archive = Jlha(src, 1, 5, kItems);
    std::string flat = ReadFile(StubPath()) + archive;
    ASSERT_EQ(flat.compare(unlha::stubs::kDosStubSignatureOffset, 8, "VBDOSSFX"), 0);
    ASSERT_EQ(flat[unlha::stubs::kDosStubFlagsOffset], unlha::stubs::kDosStubKeepPaths);
    flat[unlha::stubs::kDosStubFlagsOffset] = 0;
    WriteSelfExtractor(root / "A" / "SFX.EXE", archive);
    WriteSelfExtractor(root / "B" / "SFX.EXE", archive);
    WriteFile(root / "C" / "SFX.EXE", flat);
    const auto results = RunDosBox(
        root,
        {{"A", "SFX.EXE OUT\\SUB", ""}, {"B", "SFX.EXE C:\\DEST\\ /Y", ""}, {"C", "SFX.EXE", ""}});
    for (const auto& r : results)
        EXPECT_EQ(r.exitCode, 0) << r.log;
    ExpectSameFiles(src, root / "A" / "OUT" / "SUB");
    ExpectSameFiles(src, root / "DEST");
    // Without the path flag every file lands in the target folder itself.
    auto flatFiles = FilesBelow(root / "C");
    EXPECT_EQ(flatFiles, (std::vector<std::string>{"BIG.TXT", "MID.TXT", "NOISE.BIN", "SFX.EXE",
                                                   "SMALL.TXT", "TOP.TXT"}));
    EXPECT_TRUE(ReadFile(root / "C" / "BIG.TXT") == ReadFile(src / "DIR1" / "SUB" / "BIG.TXT"));
}

// -lh4- is -lh5- with a 4 KiB window: jlha's -lh5- data of a file under 4 KiB is valid -lh4-.
TEST(StubExtract, UnpacksLh4) {
    const fs::path src = FreshDir("src");
    WriteFile(src / "LH4.TXT", Text(4000, 13));
    std::string archive = Jlha(src, 0, 5, {"LH4.TXT"});
    ASSERT_EQ(archive.compare(2, 5, "-lh5-"), 0);
    archive[5] = '4';
    archive[1] = static_cast<char>(archive[1] - 1); // level-0 header checksum
    const fs::path root = FreshDir("c");
    WriteFile(root / "LH4.LZH", archive);
    EXPECT_NE(Shell("lhasa t '" + (root / "LH4.LZH").string() + "' 2>&1").find("Tested"),
              std::string::npos);
    fs::remove(root / "LH4.LZH");
    WriteSelfExtractor(root / "D" / "SFX.EXE", archive);
    const auto results = RunDosBox(root, {{"D", "SFX.EXE", ""}});
    EXPECT_EQ(results[0].exitCode, 0) << results[0].log;
    EXPECT_TRUE(ReadFile(root / "D" / "LH4.TXT") == ReadFile(src / "LH4.TXT"));
}

// LHarc 1.x and LArc members, from our test-only encoders (jlha writes none of them): each
// larger than its window, at every header level; lhasa checks the archive first.
TEST(StubExtract, UnpacksLh1LzsAndLz5) {
    struct Case {
        const char* method;
        std::string (*encode)(const std::string&);
    };
    const Case cases[] = {{"-lh1-", &lzhtest::EncodeLh1},
                          {"-lzs-", &lzhtest::EncodeLzs},
                          {"-lz5-", &lzhtest::EncodeLz5}};
    std::vector<lzhtest::MemberSpec> members;
    std::vector<std::pair<std::string, std::string>> files;
    int n = 0;
    for (const Case& c : cases) {
        for (int level : {0, 1, 2}) {
            std::string name = std::string(c.method).substr(1, 3) + "L" + std::to_string(level);
            for (char& ch : name)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            name += ".TXT";
            const std::string data =
                lzhtest::MixedData(level == 1 ? 300 : 9000 + 4000 * level, ++n);
            lzhtest::MemberSpec m = lzhtest::Stored(name, data, level);
            m.method = c.method;
            m.packed = c.encode(data);
            members.push_back(m);
            files.push_back({name, data});
        }
    }
    const std::string archive = lzhtest::Archive(members);
    const fs::path root = FreshDir("c");
    WriteFile(root / "OLD.LZH", archive);
    EXPECT_NE(Shell("lhasa t '" + (root / "OLD.LZH").string() + "' 2>&1").find("Tested"),
              std::string::npos);
    fs::remove(root / "OLD.LZH");
    WriteSelfExtractor(root / "D" / "SFX.EXE", archive);
    const auto results = RunDosBox(root, {{"D", "SFX.EXE", ""}});
    EXPECT_EQ(results[0].exitCode, 0) << results[0].log;
    EXPECT_NE(results[0].log.find("9 files extracted."), std::string::npos) << results[0].log;
    for (const auto& [name, data] : files)
        EXPECT_TRUE(ReadFile(root / "D" / name) == data) << name;
}

} // namespace
} // namespace stubtest
