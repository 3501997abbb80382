// Exit codes, errors and the overwrite question of the DOS self-extractor, in DOSBox.
#include "DosBox.h"
#include "LzhBuilder.h"
#include "LzhFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace stubtest {
namespace {
namespace fs = std::filesystem;

bool Has(const std::string& log, const std::string& text) {
    return log.find(text) != std::string::npos;
}

TEST(StubErrors, ExitCodesForEachKindOfFailure) {
    const fs::path src = FreshDir("src");
    WriteFile(src / "A.TXT", Text(9000, 5));
    WriteFile(src / "BIG.TXT", Text(150000, 6));
    WriteFile(src / "FULL.TXT", Text(400000, 7));
    const std::string good = Jlha(src, 1, 5, {"A.TXT", "BIG.TXT"});
    ASSERT_GT(good.size(), 20000u);
    std::string corrupt = good;
    corrupt[corrupt.size() * 3 / 4] ^= 0x55;
    const std::string truncated = good.substr(0, good.size() * 3 / 4);
    std::string badStored = Level0Member("S.TXT", Text(500, 10)) + std::string(1, '\0');
    badStored[badStored.size() - 100] ^= 0x01;
    const std::string unsupported =
        Level0Member("GOOD.TXT", "good\r\n") + Level0Member("LH2.TXT", Noise(100, 8), "-lh2-") +
        Level0Member("STORED.TXT", Text(700, 9), "-lz4-") + std::string(1, '\0');
    // 64-bit sizes beyond what the stub's 32-bit offsets hold.
    lzhtest::MemberSpec huge = lzhtest::Stored("HUGE.TXT", "huge", 2);
    huge.sizes64 = true;
    huge.originalSize = 5ull << 30;
    const std::string tooLarge =
        Level0Member("GOOD.TXT", "good\r\n") + lzhtest::Member(huge) + std::string(1, '\0');

    const fs::path root = FreshDir("c");
    const fs::path cd = FreshDir("cdrom");
    const fs::path floppy = FreshDir("floppy") / "A.IMG";
    WriteBlankFloppy(floppy);
    WriteSelfExtractor(root / "OK" / "SFX.EXE", good);
    WriteSelfExtractor(root / "CRC" / "SFX.EXE", corrupt);
    WriteSelfExtractor(root / "TRUNC" / "SFX.EXE", truncated);
    WriteSelfExtractor(root / "CRCS" / "SFX.EXE", badStored);
    WriteSelfExtractor(root / "NONE" / "SFX.EXE", "");
    WriteSelfExtractor(root / "UNSUP" / "SFX.EXE", unsupported);
    WriteSelfExtractor(root / "HUGE" / "SFX.EXE", tooLarge);
    WriteSelfExtractor(root / "BLOCK" / "SFX.EXE", good);
    WriteFile(root / "BLOCK" / "FILE", "in the way");
    WriteSelfExtractor(root / "FULL" / "SFX.EXE", Jlha(src, 1, 5, {"A.TXT", "FULL.TXT"}));
    // Members that would land on the running program itself, by several spellings.
    const std::vector<std::pair<std::string, std::string>> selfMembers = {
        {"SELF1", "sfx.exe"},    {"SELF2", "..\\SFX.EXE"}, {"SELF3", "SFX.EXEXE"},
        {"SELF4", ".\\SFX.EXE"}, {"SELF5", "Sfx.Exe"},
    };
    for (const auto& [folder, member] : selfMembers) {
        WriteSelfExtractor(root / folder / "SFX.EXE",
                           Level0Member("A.TXT", "a\r\n") + Level0Member(member, "not me\r\n") +
                               Level0Member("B.TXT", "b\r\n") + std::string(1, '\0'));
    }
    WriteFile(root / "SELF4" / "A.TXT", "old a\r\n");

    const std::string kSelf = "SFX.EXE  skipped: is this program";
    struct Case {
        DosRun run;
        int code;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{"OK", "SFX.EXE", ""}, 0, "2 files extracted."},
        {{"OK", "SFX.EXE /?", ""}, 0, "Usage:"},
        {{"OK", "SFX.EXE /Q", ""}, 5, "Usage:"},
        {{"CRC", "SFX.EXE", ""}, 1, "1 file extracted, 1 failed."},
        {{"CRCS", "SFX.EXE", ""}, 1, "S.TXT  CRC error"},
        {{"TRUNC", "SFX.EXE", ""}, 3, "archive truncated"},
        {{"NONE", "SFX.EXE", ""}, 3, "No archive found."},
        {{"UNSUP", "SFX.EXE", ""}, 4, "LH2.TXT  skipped: method -lh2- is not supported"},
        {{"HUGE", "SFX.EXE", ""}, 3, "broken archive header"},
        {{"BLOCK", "SFX.EXE FILE", ""}, 2, "Cannot make the target folder."},
        {{"OK", "SFX.EXE D:\\", ""}, 2, "A.TXT  "},
        {{"FULL", "SFX.EXE A:\\", ""}, 2, "FULL.TXT  disk full"},
        {{"SELF1", "SFX.EXE /Y", ""}, 4, kSelf},
        {{"SELF2", "SFX.EXE . /Y", ""}, 4, kSelf},
        {{"SELF3", "SFX.EXE c:\\self3", ""}, 4, kSelf},
        {{"SELF4", "SFX.EXE", "A"}, 4, kSelf},
        {{"", "SELF5\\SFX.EXE self5 /Y", ""}, 4, kSelf},
    };
    std::vector<DosRun> runs;
    for (const auto& c : cases)
        runs.push_back(c.run);
    std::map<std::string, std::string> selfBytes;
    for (const auto& [folder, member] : selfMembers)
        selfBytes[folder] = ReadFile(root / folder / "SFX.EXE");
    const auto results = RunDosBox(root, runs, cd, floppy);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].run.folder + ": " + cases[i].run.command);
        EXPECT_EQ(results[i].exitCode, cases[i].code) << results[i].log;
        EXPECT_TRUE(Has(results[i].log, cases[i].text)) << results[i].log;
    }
    // A member that fails is not left behind half-written; the others are complete.
    EXPECT_EQ(ReadFile(root / "CRC" / "A.TXT"), ReadFile(src / "A.TXT"));
    EXPECT_FALSE(fs::exists(root / "CRC" / "BIG.TXT"));
    EXPECT_TRUE(Has(results[3].log, "BIG.TXT  CRC error") ||
                Has(results[3].log, "BIG.TXT  data is broken"))
        << results[3].log;
    EXPECT_FALSE(fs::exists(root / "CRCS" / "S.TXT"));
    EXPECT_FALSE(fs::exists(root / "TRUNC" / "BIG.TXT"));
    EXPECT_EQ(ReadFile(root / "UNSUP" / "GOOD.TXT"), "good\r\n");
    EXPECT_EQ(ReadFile(root / "UNSUP" / "STORED.TXT"), Text(700, 9));
    EXPECT_FALSE(fs::exists(root / "UNSUP" / "LH2.TXT"));
    EXPECT_EQ(ReadFile(root / "HUGE" / "GOOD.TXT"), "good\r\n");
    EXPECT_FALSE(fs::exists(root / "HUGE" / "HUGE.TXT"));
    EXPECT_TRUE(fs::is_empty(cd));
    // The program is left as it was, and the other members are extracted.
    const std::size_t firstSelf = cases.size() - selfMembers.size();
    for (std::size_t k = 0; k < selfMembers.size(); ++k) {
        const std::string& folder = selfMembers[k].first;
        SCOPED_TRACE(folder);
        EXPECT_TRUE(Has(results[firstSelf + k].log, "2 files extracted, 1 skipped"))
            << results[firstSelf + k].log;
        EXPECT_TRUE(ReadFile(root / folder / "SFX.EXE") == selfBytes[folder]);
        EXPECT_EQ(ReadFile(root / folder / "A.TXT"), "a\r\n");
        EXPECT_EQ(ReadFile(root / folder / "B.TXT"), "b\r\n");
        EXPECT_EQ(FilesBelow(root / folder),
                  (std::vector<std::string>{"A.TXT", "B.TXT", "SFX.EXE"}));
    }
}

TEST(StubErrors, AsksBeforeReplacingUnlessToldNotTo) {
    const fs::path src = FreshDir("src");
    WriteFile(src / "A.TXT", "new a\r\n");
    WriteFile(src / "B.TXT", "new b\r\n");
    const std::string archive = Jlha(src, 2, 5, {"A.TXT", "B.TXT"});
    const fs::path root = FreshDir("c");
    for (const char* folder : {"NY", "ALL", "FORCE", "ESC"}) {
        WriteSelfExtractor(root / folder / "SFX.EXE", archive);
        WriteFile(root / folder / "A.TXT", "old a\r\n");
        WriteFile(root / folder / "B.TXT", "old b\r\n");
    }
    const auto results = RunDosBox(root, {{"NY", "SFX.EXE", "NY"},
                                          {"ALL", "SFX.EXE", "xA"},
                                          {"FORCE", "SFX.EXE /y", ""},
                                          {"ESC", "SFX.EXE", "\x1b\x1b"}});
    for (const auto& r : results)
        EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(Has(results[0].log, "A.TXT exists. Replace? (Y/N/A) N")) << results[0].log;
    EXPECT_TRUE(Has(results[0].log, "A.TXT  not replaced")) << results[0].log;
    EXPECT_TRUE(Has(results[0].log, "1 file extracted, 1 not replaced.")) << results[0].log;
    EXPECT_EQ(ReadFile(root / "NY" / "A.TXT"), "old a\r\n");
    EXPECT_EQ(ReadFile(root / "NY" / "B.TXT"), "new b\r\n");
    // "A" answers for every later file too.
    EXPECT_EQ(results[1].log.find("B.TXT exists"), std::string::npos) << results[1].log;
    EXPECT_EQ(ReadFile(root / "ALL" / "A.TXT"), "new a\r\n");
    EXPECT_EQ(ReadFile(root / "ALL" / "B.TXT"), "new b\r\n");
    EXPECT_FALSE(Has(results[2].log, "Replace?")) << results[2].log;
    EXPECT_EQ(ReadFile(root / "FORCE" / "A.TXT"), "new a\r\n");
    EXPECT_EQ(ReadFile(root / "FORCE" / "B.TXT"), "new b\r\n");
    // Esc is a no.
    EXPECT_EQ(ReadFile(root / "ESC" / "A.TXT"), "old a\r\n");
    EXPECT_EQ(ReadFile(root / "ESC" / "B.TXT"), "old b\r\n");
}

} // namespace
} // namespace stubtest
