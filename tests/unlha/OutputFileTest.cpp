#include "LibFixture.h"
#include "LzhBuilder.h"
#include "SfxTestSupport.h"

#include "unlha/OutputFile.h"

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
