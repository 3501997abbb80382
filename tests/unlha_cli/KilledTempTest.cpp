// Where a file system has no unnamed files, outputs are written under marked temporary names;
// a killed run leaves its one behind, and a later run into the folder removes it.
#include "CliRun.h"
#include "support/Shell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace clitest {
namespace {

std::string Preloaded(const std::string& env, const std::string& arguments) {
    const fs::path unlha = fs::path(std::getenv("VB_BUILD_DIR")) / "bin" / "unlha";
    return env + " LD_PRELOAD=" + Q(VB_NO_UNNAMED_FILES) + " " + Q(unlha) + " " + arguments +
           " >/dev/null 2>&1";
}

std::vector<std::string> Marked(const fs::path& dir) {
    std::vector<std::string> marked;
    for (const auto& n : Names(dir))
        if (n.rfind(".unlha-", 0) == 0 && n.size() == 19)
            marked.push_back(n);
    return marked;
}

} // namespace

TEST(KilledTemp, ALaterRunRemovesADeadRunsFileOnly) {
    const struct {
        const char* verb;
        const char* made; // the file a whole run makes
    } cases[] = {{"x", "a.txt"}, {"s", "A.EXE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verb);
        if (c.verb[0] == 's' && !HaveDosStub())
            continue;
        fs::path d = FreshDir("killed-temp");
        WriteArchive(d / "A.LZH", {{"a.txt", std::string(100000, 'a')}});
        fs::create_directories(d / "dest");
        const std::string args =
            std::string(c.verb) + " " + Q(d / "A.LZH") + " " + Q(d / "dest") + "/";
        vbtest::RunShell(Preloaded("VB_DIE_IN_TEMP=1", args));
        const auto dead = Marked(d / "dest");
        ASSERT_EQ(dead.size(), 1u) << "the killed run left no temporary file";

        // A live run's file (held), another user's, and a name of another form stay.
        const fs::path live = d / "dest" / ".unlha-00000000beef";
        const int held = ::open(live.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        const fs::path other = d / "dest" / ".unlha-00000000cafe";
        ::close(::open(other.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644));
        if (::geteuid() == 0)
            ASSERT_EQ(::chown(other.c_str(), 65534, 65534), 0);
        ::close(::open((d / "dest" / ".unlha-note").c_str(), O_WRONLY | O_CREAT, 0644));

        EXPECT_EQ(vbtest::RunShell(Preloaded("", args)).status, 0);
        std::vector<std::string> want{".unlha-00000000beef", ".unlha-note", c.made};
        if (::geteuid() == 0)
            want.insert(want.begin() + 1, ".unlha-00000000cafe");
        EXPECT_EQ(Names(d / "dest"), want);
        ::close(held);
    }
}

} // namespace clitest
