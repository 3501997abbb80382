#include "LibFixture.h"
#include "LzhBuilder.h"

#include "unlha/library/RunLock.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace unlhatest;

TEST(Calls, VersionAndBackgroundMode) {
    const Library& lib = Library::Get();
    EXPECT_EQ(lib.UnlhaGetVersion(), 100);
    EXPECT_EQ(lib.UnLhaSetBackGroundMode(-1), 1);
    EXPECT_EQ(lib.UnLhaSetBackGroundMode(0), 1);
}

TEST(Calls, CheckArchive) {
    const Library& lib = Library::Get();
    const Fixtures& fx = Fixtures::Get();
    fs::path dir = FreshDir("check");
    std::string good = fx.Find(1, '5').path.string();
    std::string bytes = lzhtest::ReadFile(good);
    lzhtest::WriteFile((dir / "embedded.exe").string(), "MZ" + std::string(3000, 'q') + bytes);
    std::string crc = bytes;
    crc[crc.size() - 500] ^= 0x10;
    lzhtest::WriteFile((dir / "crc.lzh").string(), crc);
    lzhtest::WriteFile((dir / "text.txt").string(), "not an archive -lh5- at all\n");
    struct Case {
        std::string path;
        int mode1, mode2;
    };
    const Case cases[] = {
        {good, 1, 1},
        {(dir / "embedded.exe").string(), 1, 1},
        {(dir / "crc.lzh").string(), 1, 0},
        {(dir / "text.txt").string(), 0, 0},
        {(dir / "missing.lzh").string(), 0, 0},
        {dir.string(), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lib.UnLhaCheckArchive(c.path.c_str(), 1), c.mode1) << c.path;
        EXPECT_EQ(lib.UnLhaCheckArchive(c.path.c_str(), 2), c.mode2) << c.path;
    }
}

TEST(Calls, ReportStaysInsideTheBuffer) {
    const Library& lib = Library::Get();
    for (int16_t len : {1, 2, 5, 17, 40}) {
        char buf[64];
        std::fill(buf, buf + sizeof buf, '#');
        lib.Unlha("s -nonsense a.lzh out\\", buf, len);
        EXPECT_LT(std::strlen(buf), static_cast<std::size_t>(len));
        for (int i = len; i < 64; ++i)
            EXPECT_EQ(buf[i], '#') << len;
    }
    EXPECT_EQ(lib.Unlha("s -nonsense a.lzh out\\", nullptr, 0), static_cast<int16_t>(0x800B));
}

// Busy while another process holds the library's lock.
TEST(Calls, RunningWhileAnotherProcessHoldsTheLock) {
    const Library& lib = Library::Get();
    EXPECT_EQ(lib.UnLhaGetRunning(), 0);
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        {
            unlha::RunLock lock;
            char c = 'L';
            (void)!::write(toParent[1], &c, 1);
            (void)!::read(toChild[0], &c, 1);
        }
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    EXPECT_NE(lib.UnLhaGetRunning(), 0);
    (void)!::write(toChild[1], "x", 1);
    int st = 0;
    ::waitpid(pid, &st, 0);
    EXPECT_EQ(lib.UnLhaGetRunning(), 0);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
        ::close(fd);
}
