#include "LibFixture.h"
#include "LzhBuilder.h"
#include "SfxTestSupport.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace unlhatest;

namespace {

std::string FourMembers(int level) {
    std::vector<lzhtest::MemberSpec> m;
    for (const char* name : {"one.txt", "two.txt", "three.txt", "four.txt"})
        m.push_back(lzhtest::Stored(name, std::string("data of ") + name, level));
    return lzhtest::Archive(m);
}

struct Outcome {
    int16_t sfx;             // `s` with -gu1
    int16_t check1, check2;  // UnLhaCheckArchive modes 1 and 2
    int test;                // exit of `unlha t`
    std::string testMessage; // its stderr
    int extract;             // exit of `unlha x`
};

Outcome Try(const std::string& bytes) {
    fs::path dir = FreshDir("start");
    fs::create_directories(dir / "out");
    std::string path = (dir / "A.LZH").string();
    lzhtest::WriteFile(path, bytes);
    Outcome o;
    std::string report;
    o.sfx = Library::Get().Run("s -+ -gu1 " + path + " " + (dir / "out").string() + "/", &report);
    o.check1 = Library::Get().UnLhaCheckArchive(path.c_str(), 1);
    o.check2 = Library::Get().UnLhaCheckArchive(path.c_str(), 2);
    o.test = Shell(UnlhaCommand() + " t " + Quote(path) + " 2>&1 >/dev/null", &o.testMessage);
    o.extract =
        Shell(UnlhaCommand() + " x " + Quote(path) + " " + Quote((dir / "x").string()) + " 2>&1");
    return o;
}

// Runs `call` in a child process killed after `seconds`: true when it returned true in time.
bool WithinSeconds(unsigned seconds, const std::function<bool()>& call) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(seconds);
        ::_exit(call() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// A file that starts with a header is an archive from its first byte: a damaged first member
// is reported as what it is, never skipped for a later header.
TEST(ArchiveStart, DamagedFirstMemberIsReported) {
    const int16_t kBroken = static_cast<int16_t>(0x8008), kShort = static_cast<int16_t>(0x8011),
                  kMethod = static_cast<int16_t>(0x800A);
    std::vector<std::pair<std::string, std::string>> damaged; // what, bytes
    for (int level : {0, 1}) {
        std::string a = FourMembers(level);
        a[1] = static_cast<char>(a[1] ^ 0x40); // the checksum
        damaged.push_back({"checksum, level " + std::to_string(level), a});
    }
    std::string two = FourMembers(2);
    two[33] = static_cast<char>(two[33] ^ 1); // inside the first name: the header CRC fails
    damaged.push_back({"header CRC, level 2", two});
    struct Case {
        std::string what, bytes;
        int16_t code;
        const char* message;
    };
    std::vector<Case> cases;
    for (auto& d : damaged)
        cases.push_back({d.first, d.second, kBroken, "broken header"});
    std::string whole = FourMembers(1);
    cases.push_back({"cut inside the first header", whole.substr(0, 15), kShort, "cut short"});
    std::string first = lzhtest::Member(lzhtest::Stored("big.txt", std::string(5000, 'b'), 1));
    cases.push_back({"cut inside the first data", first.substr(0, 300), kShort, "cut short"});
    auto odd = lzhtest::Stored("odd.bin", "xyz", 2);
    odd.method = "-lh9-";
    cases.push_back({"unknown method first",
                     lzhtest::Archive({odd, lzhtest::Stored("k.txt", "k", 2)}), kMethod,
                     "unsupported method"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = Try(c.bytes);
        if (HaveStub(0)) {
            EXPECT_EQ(o.sfx, c.code);
        }
        EXPECT_EQ(o.check2, 0);
        if (c.code != kMethod) {
            EXPECT_EQ(o.check1, 0);
        }
        EXPECT_EQ(o.test, 1);
        EXPECT_NE(o.testMessage.find(c.message), std::string::npos) << o.testMessage;
        EXPECT_EQ(o.testMessage.find("not an LZH archive"), std::string::npos);
        EXPECT_EQ(o.extract, 1);
    }
}

// The Amiga-style self-extractor: a small archive (the usage text) inside the stub, the real
// one after it, running to the end of the file.
TEST(ArchiveStart, ArchiveInsideTheStubDoesNotHideTheRealOne) {
    std::string usage = lzhtest::Archive({lzhtest::Stored("usage.txt", "run me", 0)});
    std::string real = lzhtest::Archive(
        {lzhtest::Stored("game.bin", std::string(3000, 'g'), 1), lzhtest::Stored("r.txt", "r", 1)});
    std::string stub = std::string("\0\0\x03\xF3", 4) + std::string(200, '\x4E') + usage +
                       std::string(300, '\x4E');
    const struct {
        std::string what, bytes, member;
    } cases[] = {
        {"end byte last", stub + real, "game.bin"},
        {"no end byte", stub + real.substr(0, real.size() - 1), "game.bin"},
        {"nothing runs to the end: the first", stub + real + "TRAILER", "usage.txt"},
    };
    for (const auto& c : cases) {
        fs::path dir = FreshDir("nested");
        std::string path = (dir / "GAME.RUN").string();
        lzhtest::WriteFile(path, c.bytes);
        std::string out;
        EXPECT_EQ(Shell(UnlhaCommand() + " l " + Quote(path), &out), 0) << c.what;
        EXPECT_NE(out.find(c.member), std::string::npos) << c.what << "\n" << out;
    }
}

// Anything but a regular file is refused at once, never read: a FIFO with no writer would
// block an open or a read for ever.
TEST(ArchiveStart, OnlyRegularFilesAreRead) {
    fs::path dir = FreshDir("kinds");
    fs::path fifo = dir / "pipe.lzh";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir / "out");
    const std::string out = (dir / "out").string() + "/";
    for (const std::string& path : {fifo.string(), std::string("/dev/zero"), dir.string()}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(WithinSeconds(20, [&] {
            return Library::Get().UnLhaCheckArchive(path.c_str(), 1) == 0 &&
                   Library::Get().Run("s -+ " + path + " " + out) == static_cast<int16_t>(0x800D);
        }));
        for (const std::string verb : {"l", "t", "x"}) {
            std::string said, dest = verb == "x" ? " " + Quote((dir / "x").string()) : "";
            int rc = Shell("timeout 20 " + UnlhaCommand() + " " + verb + " " + Quote(path) + dest +
                               " 2>&1",
                           &said);
            EXPECT_EQ(rc, 1) << verb << ": " << said;
            if (path != dir.string()) {
                EXPECT_NE(said.find("not a regular file"), std::string::npos) << verb << said;
            }
        }
    }
}
