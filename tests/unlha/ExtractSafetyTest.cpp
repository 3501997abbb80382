#include "LibFixture.h"
#include "LzhBuilder.h"

#include <gtest/gtest.h>

using namespace unlhatest;

// Hostile names stay inside DESTDIR, symlinks are neither made nor followed.
TEST(ExtractSafety, NamesStayInsideTheDestination) {
    fs::path dir = FreshDir("safety");
    fs::path dest = dir / "dest";
    fs::path outside = dir / "outside";
    fs::create_directories(dest);
    fs::create_directories(outside);
    // A symlink planted in DESTDIR that points outside it.
    fs::create_directory_symlink(outside, dest / "link");
    auto link = lzhtest::Stored("evil-link", "target", 2);
    link.unixMode = 0120777;
    std::vector<lzhtest::MemberSpec> members = {
        lzhtest::Stored("..\\..\\up.txt", "1", 0),    lzhtest::Stored("\\abs.txt", "2", 0),
        lzhtest::Stored("C:\\drive.txt", "3", 1),     lzhtest::Stored("ctl\x01\x1f.txt", "4", 1),
        lzhtest::Stored("link\\through.txt", "5", 0), link,
    };
    fs::path archive = dir / "evil.lzh";
    lzhtest::WriteFile(archive.string(), lzhtest::Archive(members));
    std::string err;
    int rc = Shell(UnlhaCommand() + " x " + Quote(archive.string()) + " " + Quote(dest.string()) +
                       " 2>&1",
                   &err);
    EXPECT_EQ(rc, 1) << err; // the symlink member and the planted link fail
    EXPECT_EQ(lzhtest::ReadFile((dest / "up.txt").string()), "1");
    EXPECT_EQ(lzhtest::ReadFile((dest / "abs.txt").string()), "2");
    EXPECT_EQ(lzhtest::ReadFile((dest / "drive.txt").string()), "3");
    EXPECT_EQ(lzhtest::ReadFile((dest / "ctl__.txt").string()), "4");
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(dir / "up.txt"));
    EXPECT_FALSE(fs::exists(dest / "evil-link"));
    EXPECT_NE(err.find("evil-link"), std::string::npos) << err;
    EXPECT_NE(err.find("link/through.txt"), std::string::npos) << err;
}

TEST(ExtractSafety, DamagedMemberIsReportedByName) {
    fs::path dir = FreshDir("damaged");
    std::string a = lzhtest::Archive(
        {lzhtest::Stored("good.txt", "good", 1), lzhtest::Stored("bad.txt", "bad data", 1)});
    a[a.size() - 3] ^= 0x20;
    lzhtest::WriteFile((dir / "a.lzh").string(), a);
    std::string err;
    EXPECT_EQ(Shell(UnlhaCommand() + " x " + Quote((dir / "a.lzh").string()) + " " +
                        Quote((dir / "d").string()) + " 2>&1",
                    &err),
              1);
    EXPECT_NE(err.find("bad.txt"), std::string::npos) << err;
    EXPECT_EQ(lzhtest::ReadFile((dir / "d" / "good.txt").string()), "good");
    EXPECT_FALSE(fs::exists(dir / "d" / "bad.txt"));
}
