#include "LibFixture.h"
#include "LzhBuilder.h"
#include "SfxTestSupport.h"

#include "unlha/sfx/OutputFile.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace unlhatest;
using unlha::OutputFile;

// Both ways of writing: unnamed and linked in, and the named fallback.
class OutputFileTest : public testing::TestWithParam<OutputFile::Naming> {};

INSTANTIATE_TEST_SUITE_P(Naming, OutputFileTest,
                         testing::Values(OutputFile::Naming::Unnamed, OutputFile::Naming::Named));

TEST_P(OutputFileTest, OfTwoWithoutReplaceTheFirstStays) {
    fs::path dir = FreshDir("output");
    {
        OutputFile a(dir.string(), "OUT.EXE", GetParam()), b(dir.string(), "OUT.EXE", GetParam());
        ASSERT_TRUE(a.Create());
        ASSERT_TRUE(b.Create());
        a.Write("first", 5);
        b.Write("second", 6);
        EXPECT_TRUE(a.Commit(false));
        EXPECT_FALSE(b.Commit(false));
        EXPECT_EQ(b.Error(), EEXIST);
    }
    EXPECT_EQ(lzhtest::ReadFile((dir / "OUT.EXE").string()), "first");
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"OUT.EXE"});
}

TEST_P(OutputFileTest, ReplaceTakesThePlaceOfTheOldFile) {
    fs::path dir = FreshDir("output");
    lzhtest::WriteFile((dir / "OUT.EXE").string(), "old");
    lzhtest::WriteFile((dir / "out.exe").string(), "old, other case");
    {
        OutputFile o(dir.string(), "OUT.EXE", GetParam());
        ASSERT_TRUE(o.Create());
        o.Write("new", 3);
        EXPECT_TRUE(o.Commit(true, "out.exe"));
    }
    EXPECT_EQ(lzhtest::ReadFile((dir / "OUT.EXE").string()), "new");
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"OUT.EXE"});
    struct stat st {};
    ASSERT_EQ(::stat((dir / "OUT.EXE").c_str(), &st), 0);
    mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
}

TEST_P(OutputFileTest, UncommittedLeavesNothing) {
    fs::path dir = FreshDir("output");
    {
        OutputFile o(dir.string(), "OUT.EXE", GetParam());
        ASSERT_TRUE(o.Create());
        o.Write("abandoned", 9);
    }
    EXPECT_TRUE(FilesIn(dir).empty());
}

// Writes of every size around the buffer's, in any order, give exactly their bytes.
TEST_P(OutputFileTest, WritesOfAnySizeGiveTheirBytes) {
    fs::path dir = FreshDir("output");
    const std::size_t sizes[] = {1, 65535, 2, 65536, 65537, 3, 300000, 7, 131072, 65534, 1};
    std::string want;
    {
        OutputFile o(dir.string(), "OUT.EXE", GetParam());
        ASSERT_TRUE(o.Create());
        std::uint32_t seed = 1;
        for (std::size_t n : sizes) {
            const std::string piece = lzhtest::MixedData(n, seed++);
            o.Write(piece.data(), piece.size());
            want += piece;
        }
        EXPECT_TRUE(o.Commit(false));
    }
    EXPECT_TRUE(lzhtest::ReadFile((dir / "OUT.EXE").string()) == want);
}

// What was written after a size recorded on the way is taken back, buffered or written out.
TEST_P(OutputFileTest, CutBackTakesBackTheLastBytes) {
    fs::path dir = FreshDir("output");
    const std::string large(200000, 'x');
    OutputFile o(dir.string(), "OUT.EXE", GetParam());
    ASSERT_TRUE(o.Create());
    o.Write("kept", 4);
    const std::uint64_t mark = o.Size();
    o.Write("dropped", 7);
    EXPECT_TRUE(o.CutBack(mark));
    o.Write(large.data(), large.size());
    EXPECT_EQ(o.Size(), 4 + large.size());
    ASSERT_TRUE(o.CutBack(mark));
    o.Write("end", 3);
    ASSERT_TRUE(o.Commit(false));
    EXPECT_EQ(lzhtest::ReadFile((dir / "OUT.EXE").string()), "keptend");
    OutputFile other(dir.string(), "OTHER.EXE", GetParam());
    ASSERT_TRUE(other.Create());
    EXPECT_FALSE(other.CutBack(1));
    EXPECT_EQ(other.Error(), EINVAL);
}
