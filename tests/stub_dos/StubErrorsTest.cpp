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

// A member that fails leaves the file it would have replaced as it was, and no other file.
TEST(StubErrors, KeepsTheOldFileWhenItsReplacementFails) {
    const std::string data = Text(6000, 11);
    // The broken stream reads on into the next member, which must outlast it.
    const std::string next = Level0Member("Z.TXT", Text(8000, 13));
    std::string crc = Level0Member("README.TXT", data) + next + std::string(1, '\0');
    crc[crc.size() - next.size() - 100] ^= 0x01;
    // An -lh5- stream cut in half: past its end the decoder reads zeros, which do not decode.
    const fs::path src = FreshDir("src");
    WriteFile(src / "README.TXT", data);
    const std::string lh5 = Jlha(src, 0, 5, {"README.TXT"});
    const std::size_t packedSize =
        static_cast<unsigned char>(lh5[7]) | static_cast<unsigned char>(lh5[8]) << 8;
    const std::string half =
        lh5.substr(static_cast<unsigned char>(lh5[0]) + 2, packedSize).substr(0, packedSize / 2);
    const std::string broken =
        Level0Member("README.TXT", data, "-lh5-", &half) + next + std::string(1, '\0');
    const std::string first = Level0Member("A.TXT", "a\r\n");
    const std::string truncated = first + Level0Member("README.TXT", data).substr(0, 3000);
    const std::string full = Level0Member("README.TXT", Text(400000, 12)) + std::string(1, '\0');
    const std::string kOld = "old readme\r\n";

    const fs::path root = FreshDir("c");
    const fs::path floppy = FreshDir("floppy") / "A.IMG";
    WriteBlankFloppy(floppy);
    struct Case {
        std::string folder;
        const std::string* archive;
        std::string message;
        int code;
    };
    const std::vector<Case> cases = {
        {"CRC", &crc, "README.TXT  CRC error", 1},
        {"BROKEN", &broken, "README.TXT  data is broken", 1},
        {"TRUNC", &truncated, "README.TXT  archive truncated", 3},
        {"FULL", &full, "README.TXT  disk full", 2},
    };
    WriteSelfExtractor(root / "OLD" / "SFX.EXE", Level0Member("README.TXT", kOld) + '\0');
    std::vector<DosRun> runs;
    for (const auto& c : cases) {
        WriteSelfExtractor(root / c.folder / "SFX.EXE", *c.archive);
        for (const char* how : {"Y", "P"}) {
            const std::string folder = c.folder + "\\" + how;
            WriteFile(root / c.folder / how / "README.TXT", kOld);
            const std::string target = c.folder == "FULL" ? "A:\\" : folder;
            if (c.folder == "FULL")
                runs.push_back({"OLD", "SFX.EXE A:\\ /Y", ""});
            runs.push_back(*how == 'Y' ? DosRun{"", c.folder + "\\SFX.EXE " + target + " /Y", ""}
                                       : DosRun{"", c.folder + "\\SFX.EXE " + target, "Y"});
        }
    }
    runs.push_back({"", "TYPE A:\\README.TXT", ""});
    runs.push_back({"", "DIR A:\\", ""});
    const auto results = RunDosBox(root, runs, {}, floppy);
    ASSERT_EQ(results.size(), runs.size());
    std::size_t at = 0;
    for (const Case& c : cases) {
        for (int k = 0; k < 2; ++k) {
            if (c.folder == "FULL") {
                EXPECT_EQ(results[at].exitCode, 0) << results[at].log;
                ++at;
            }
            const DosResult& r = results[at++];
            SCOPED_TRACE(c.folder + (k ? " asked" : " /Y"));
            EXPECT_EQ(r.exitCode, c.code) << r.log;
            EXPECT_TRUE(Has(r.log, c.message)) << r.log;
            EXPECT_EQ(Has(r.log, "README.TXT exists. Replace? (Y/N/A) Y"), k == 1) << r.log;
            if (c.folder == "FULL")
                continue;
            const fs::path dir = root / c.folder / (k ? "P" : "Y");
            EXPECT_EQ(ReadFile(dir / "README.TXT"), kOld);
            const std::vector<std::string> left = FilesBelow(dir);
            EXPECT_TRUE(left == std::vector<std::string>{"README.TXT"} ||
                        left == (std::vector<std::string>{"A.TXT", "README.TXT"}) ||
                        left == (std::vector<std::string>{"README.TXT", "Z.TXT"}))
                << left.size() << " files";
        }
    }
    EXPECT_EQ(results[results.size() - 2].log, kOld);
    const std::string& dir = results.back().log;
    EXPECT_TRUE(Has(dir, "README   TXT")) << dir;
    EXPECT_TRUE(Has(dir, "1 File(s)")) << dir;
}

} // namespace
} // namespace stubtest
