#include "LibFixture.h"
#include "LzhBuilder.h"
#include "SfxTestSupport.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace unlhatest;

namespace {

const int16_t kExists = static_cast<int16_t>(0x800C);

// The open files of a process that lie in `dir` (their link text starts with it).
bool HasFileOpenIn(pid_t pid, const fs::path& dir) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::string target = fs::read_symlink(e.path(), ec).string();
        if (!ec && target.rfind(dir.string() + "/", 0) == 0)
            return true;
    }
    return false;
}

} // namespace

// Without -jyo, of two runs that make the same output at the same time (each with a lock
// folder of its own) exactly one wins; the other gets 0x800C and the winner's file stays.
TEST(SfxOutput, OfTwoRunsWithoutReplaceExactlyOneWins) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    const fs::path archive = Fixtures::Get().Find(1, '5').path;
    for (int round = 0; round < 6; ++round) {
        fs::path dir = FreshDir("race");
        fs::create_directories(dir / "out");
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t pids[2];
        for (int i = 0; i < 2; ++i) {
            pids[i] = ::fork();
            if (pids[i] == 0) {
                fs::path runtime = dir / ("runtime" + std::to_string(i));
                fs::create_directories(runtime);
                ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
                char c;
                ::close(go[1]);
                (void)!::read(go[0], &c, 1);
                int16_t code = Library::Get().Run("s -+ -gu1 " + archive.string() + " " +
                                                  (dir / "out").string() + "/");
                ::_exit(code == 0 ? 0 : code == kExists ? 1 : 2);
            }
        }
        ::close(go[0]);
        ::close(go[1]); // both start now
        int wins = 0, exists = 0;
        for (pid_t pid : pids) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            wins += WEXITSTATUS(status) == 0;
            exists += WEXITSTATUS(status) == 1;
        }
        EXPECT_EQ(wins, 1) << "round " << round;
        EXPECT_EQ(exists, 1) << "round " << round;
        EXPECT_EQ(FilesIn(dir / "out"), std::vector<std::string>{"L1_5.EXE"});
        EXPECT_EQ(Shell(UnlhaCommand() + " t " + Quote((dir / "out" / "L1_5.EXE").string())), 0);
    }
}

// A run killed while it writes leaves nothing in the output folder.
TEST(SfxOutput, KilledRunLeavesNothing) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    fs::path dir = FreshDir("kill");
    fs::path out = dir / "out";
    fs::create_directories(out);
    std::string archive = (dir / "BIG.LZH").string();
    lzhtest::WriteFile(
        archive, lzhtest::Archive({lzhtest::Stored("big.bin", std::string(64 << 20, 'k'), 1)}));
    for (int round = 0; round < 3; ++round) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::execl(UnlhaCommand().c_str(), "unlha", "s", "-gu1", archive.c_str(),
                    (out.string() + "/").c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        bool seen = false;
        for (int i = 0; i < 20000 && !seen; ++i) {
            seen = HasFileOpenIn(pid, out);
            if (!seen)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(seen) << "the run never opened its output";
        EXPECT_EQ(FilesIn(out), std::vector<std::string>{}) << "round " << round;
    }
}

// While `s` runs, another process keeps changing a byte of the member's data. Whatever it
// reads, a run that says it succeeded has written a self-extractor that checks out.
TEST(SfxOutput, SuccessMeansTheWrittenBytesCheckOut) {
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    fs::path dir = FreshDir("changing");
    std::string archive = (dir / "CHG.LZH").string();
    std::string bytes =
        lzhtest::Archive({lzhtest::Stored("data.bin", lzhtest::MixedData(4 << 20, 7), 1)});
    lzhtest::WriteFile(archive, bytes);
    const off_t spot = static_cast<off_t>(bytes.size() / 2);
    const char original = bytes[spot];
    pid_t writer = ::fork();
    if (writer == 0) {
        int fd = ::open(archive.c_str(), O_WRONLY);
        for (unsigned i = 0;; ++i) {
            char c = static_cast<char>(i & 1 ? original ^ 0x55 : original);
            (void)!::pwrite(fd, &c, 1, spot);
        }
    }
    for (int run = 0; run < 30; ++run) {
        fs::path out = dir / ("out" + std::to_string(run));
        fs::create_directories(out);
        int16_t code = Library::Get().Run("s -+ -gu1 " + archive + " " + out.string() + "/");
        if (code != 0)
            continue;
        EXPECT_EQ(Shell(UnlhaCommand() + " t " + Quote((out / "CHG.EXE").string()) + " 2>&1"), 0)
            << "run " << run;
    }
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
}
