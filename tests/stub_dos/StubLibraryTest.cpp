// Self-extractors made by the library's `s` command, run in DOSBox.
#include "DosBox.h"
#include "LzhFixture.h"

#include <gtest/gtest.h>

namespace stubtest {
namespace {
namespace fs = std::filesystem;

struct Made {
    std::string report;
    int code = -99999; // the library's result code: "(0x8012)" of an error, else left-out count
};

Made MakeSfx(const std::string& switches, const fs::path& archive, const fs::path& outDir) {
    const fs::path unlha = BuildDir() / "bin" / "unlha";
    Made made;
    made.report = Shell("'" + unlha.string() + "' s -v " + switches + " '" + archive.string() +
                        "' '" + outDir.string() + "/' 2>&1");
    // The last line is the summary; a failure says its code before it.
    const std::string& r = made.report;
    const auto last = r.size() < 2 ? std::string::npos : r.rfind('\n', r.size() - 2);
    unsigned error = 0;
    int ok = 0, failed = 0, leftOut = 0;
    if (auto at = r.find("(0x"); at != std::string::npos)
        made.code = std::sscanf(r.c_str() + at, "(0x%x)", &error) == 1 ? int16_t(error) : 0;
    else if (std::sscanf(r.c_str() + (last == std::string::npos ? 0 : last + 1),
                         "%d made, %d failed, %d members left out", &ok, &failed, &leftOut) == 3)
        made.code = leftOut;
    return made;
}

class StubLibrary : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(BuildDir() / "bin" / "unlha"))
            GTEST_SKIP() << "the unlha command is not built";
        src_ = FreshDir("src");
        WriteFile(src_ / "DIR1" / "SUB" / "BIG.TXT", Text(120000, 21));
        WriteFile(src_ / "DIR1" / "SMALL.TXT", "small\r\n");
        WriteFile(src_ / "TOP.TXT", Text(7000, 22));
        // An -lz5- member, an -lh2- member that nothing here extracts, then jlha's members.
        archive_ = FreshDir("in") / "MIXED.LZH";
        const std::string packed = Lz5Literals(old_);
        const std::string odd = "not decoded";
        WriteFile(archive_, Level0Member("OLD.TXT", old_, "-lz5-", &packed) +
                                Level0Member("ODD.TXT", odd, "-lh2-", &odd) +
                                Jlha(src_, 2, 7, {"DIR1", "TOP.TXT"}));
    }

    const std::string old_ = Text(300, 23);
    fs::path src_;
    fs::path archive_;
};

TEST_F(StubLibrary, LeftOutMembersAndHeaderLevelsUnpackInDosBox) {
    const fs::path root = FreshDir("c");
    const fs::path refused = FreshDir("refused");
    const Made strict = MakeSfx("-+ -jyo -x1  -y1 -gm1 -gu1", archive_, refused);
    EXPECT_LT(strict.code, 0) << strict.report;
    EXPECT_TRUE(fs::is_empty(refused));

    std::vector<DosRun> runs;
    const std::vector<std::string> levels = {"0", "1", "2"};
    for (const auto& level : levels) {
        const fs::path dir = root / ("GM" + level);
        fs::create_directories(dir);
        const Made made = MakeSfx("-+ -jyo -x1  -y1 -gm" + level + " -gu0", archive_, dir);
        EXPECT_EQ(made.code, 1) << made.report; // one member left out
        ASSERT_TRUE(fs::exists(dir / "MIXED.EXE")) << made.report;
        runs.push_back({"GM" + level, "MIXED.EXE", ""});
    }
    const fs::path flat = root / "FLAT";
    fs::create_directories(flat);
    EXPECT_EQ(MakeSfx("-+ -jyo -x0  -y1 -gm1 -gu0", archive_, flat).code, 1);
    runs.push_back({"FLAT", "MIXED.EXE OUT", ""});

    // Our own self-extractor is an archive to the library too.
    int status = -1;
    const std::string tested = Shell("'" + (BuildDir() / "bin" / "unlha").string() + "' t '" +
                                         (root / "GM1" / "MIXED.EXE").string() + "' 2>&1",
                                     &status);
    EXPECT_EQ(status, 0) << tested;

    const auto results = RunDosBox(root, runs);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + levels[i]);
        const fs::path dir = root / ("GM" + levels[i]);
        EXPECT_EQ(results[i].exitCode, 0) << results[i].log;
        EXPECT_EQ(results[i].log.find("ODD.TXT"), std::string::npos) << results[i].log;
        EXPECT_EQ(ReadFile(dir / "OLD.TXT"), old_);
        EXPECT_TRUE(ReadFile(dir / "DIR1" / "SUB" / "BIG.TXT") ==
                    ReadFile(src_ / "DIR1" / "SUB" / "BIG.TXT"));
        EXPECT_EQ(ReadFile(dir / "DIR1" / "SMALL.TXT"), "small\r\n");
        EXPECT_EQ(ReadFile(dir / "TOP.TXT"), ReadFile(src_ / "TOP.TXT"));
        EXPECT_FALSE(fs::exists(dir / "ODD.TXT"));
    }
    EXPECT_EQ(results[3].exitCode, 0) << results[3].log;
    EXPECT_EQ(FilesBelow(flat / "OUT"),
              (std::vector<std::string>{"BIG.TXT", "OLD.TXT", "SMALL.TXT", "TOP.TXT"}));
}

} // namespace
} // namespace stubtest
