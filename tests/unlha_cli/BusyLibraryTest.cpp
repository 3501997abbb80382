// s gives up, with the library's busy code, when another run keeps the lock too long.
#include "CliRun.h"

#include "unlha/library/RunLock.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace clitest {
namespace {

TEST(BusyLibrary, SfxGivesUpAndWritesNothing) {
    if (!HaveDosStub())
        GTEST_SKIP() << "no DOS stub in this build";
    const auto lock = unlha::RunLockPath();
    ASSERT_TRUE(lock);
    const fs::path dir = FreshDir("busy");
    const fs::path archive = WriteArchive(dir / "A.LZH", {{"a.txt", "a"}});
    const fs::path out = dir / "out";
    fs::create_directory(out);
    const fs::path ready = dir / "ready";
    // flock(1) holds the lock for longer than the library waits for it.
    ASSERT_EQ(std::system(("flock " + Q(*lock) + " sh -c 'touch " + Q(ready) +
                           "; sleep 30' >/dev/null 2>&1 & echo $! >" + Q(dir / "pid"))
                              .c_str()),
              0);
    for (int i = 0; i < 500 && !fs::exists(ready); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(ready));

    Ran r = Unlha("s " + Q(archive) + " " + Q(out) + "/");
    std::system(
        ("pkill -P $(cat " + Q(dir / "pid") + "); kill $(cat " + Q(dir / "pid") + ") 2>/dev/null")
            .c_str());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("(0x801E)"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(out));
}

} // namespace
} // namespace clitest
