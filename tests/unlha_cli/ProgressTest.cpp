// The progress line of a bulk s: on a terminal (a tmux pane) it shows, redrawn in place at
// most ten times a second; with stderr in a file it never appears.
#include "CliRun.h"

#include "support/Shell.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace clitest {
namespace {

using Clock = std::chrono::steady_clock;

// Enough small archives (hard links of one) for a serial run of a few seconds.
fs::path ManyArchives(const fs::path& d, int count) {
    fs::path in = d / "in";
    fs::create_directories(in);
    WriteArchive(d / "ONE.LZH", {{"A.TXT", "some text"}, {"B.TXT", "more text"}});
    for (int i = 0; i < count; ++i)
        fs::create_hard_link(d / "ONE.LZH", in / ("A" + std::to_string(10000 + i) + ".LZH"));
    fs::create_directories(d / "out");
    return in;
}

std::string Unlha() {
    return Q(fs::path(std::getenv("VB_BUILD_DIR")) / "bin" / "unlha");
}

class Tmux {
public:
    explicit Tmux(const fs::path& dir) : socket_(Q(dir / "tmux.sock")) {
        ok_ = vbtest::RunShell("TERM=xterm tmux -S " + socket_ +
                               " -f /dev/null new -d -s cli -x 160 -y 20 sh")
                  .status == 0;
    }
    ~Tmux() { vbtest::RunShell("tmux -S " + socket_ + " kill-server 2>/dev/null"); }
    bool Ok() const { return ok_; }
    void Type(const std::string& line) {
        vbtest::RunShell("tmux -S " + socket_ + " send-keys -t cli " + vbtest::ShellQuote(line) +
                         " Enter");
    }
    void Record(const fs::path& raw) {
        vbtest::RunShell("tmux -S " + socket_ + " pipe-pane -t cli " +
                         vbtest::ShellQuote("cat >> " + Q(raw)));
    }
    std::string Screen() {
        return vbtest::RunShell("tmux -S " + socket_ + " capture-pane -p -t cli").out;
    }

private:
    std::string socket_;
    bool ok_ = false;
};

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(Progress, ShowsOnATerminal) {
    if (!HaveDosStub())
        GTEST_SKIP() << "no DOS stub in this build";
    fs::path d = FreshDir("tty");
    fs::path in = ManyArchives(d, 2500);
    Tmux tmux(d);
    ASSERT_TRUE(tmux.Ok()) << "tmux could not start";
    tmux.Record(d / "raw");
    const auto start = Clock::now();
    tmux.Type(Unlha() + " s --jobs 1 " + Q(in) + "/*.LZH " + Q(d / "out") + "/; echo END-$((1+1))");
    bool seen = false, ended = false;
    std::string screen;
    while (!ended && Clock::now() - start < std::chrono::seconds(120)) {
        screen = tmux.Screen();
        seen = seen || screen.find(" of 2500 archives, ") != std::string::npos;
        ended = screen.find("END-2") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ASSERT_TRUE(ended) << screen;
    EXPECT_TRUE(seen) << screen;
    // Removed at the end: the prompt line holds nothing of it.
    EXPECT_EQ(screen.find(" of 2500 archives, "), std::string::npos) << screen;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string raw = ReadText(d / "raw");
    const std::size_t draws = Count(raw, " of 2500 archives, ");
    EXPECT_GE(draws, 1u);
    EXPECT_LE(double(draws), seconds * 10 + 1) << draws << " draws in " << seconds << " s";
    // Each drawn over the last, in place: back to the line's start, then the line, cleared to
    // its end; never a new line.
    EXPECT_GE(Count(raw, "\r"), draws);
    EXPECT_EQ(Count(raw, " archives, "), Count(raw, "/s\033[K")) << raw;
    EXPECT_EQ(raw.find("/s\n"), std::string::npos);
}

TEST(Progress, NeverWhenStderrIsAFile) {
    if (!HaveDosStub())
        GTEST_SKIP() << "no DOS stub in this build";
    fs::path d = FreshDir("file");
    fs::path in = ManyArchives(d, 600);
    // Inside a terminal too: only stderr decides.
    Tmux tmux(d);
    ASSERT_TRUE(tmux.Ok());
    const fs::path err = d / "err";
    tmux.Type(Unlha() + " s --jobs 1 " + Q(in) + "/*.LZH " + Q(d / "out") + "/ 2>" + Q(err) +
              "; echo END-$((1+1))");
    const auto start = Clock::now();
    while (tmux.Screen().find("END-2") == std::string::npos &&
           Clock::now() - start < std::chrono::seconds(120))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(fs::file_size(err), 0u) << ReadText(err);
    EXPECT_EQ(std::distance(fs::directory_iterator(d / "out"), fs::directory_iterator{}), 600);
    // And with stderr a file outside any terminal.
    Ran r = clitest::Unlha("s -jyo --jobs 1 " + Q(in) + "/*.LZH " + Q(d / "out") + "/");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

// Waits until the pane shows END-2 (typed as END-$((1+1))), for up to two minutes.
std::string WaitForEnd(Tmux& tmux) {
    const auto start = Clock::now();
    std::string screen;
    while (Clock::now() - start < std::chrono::seconds(120)) {
        screen = tmux.Screen();
        if (screen.find("END-2") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return screen;
}

// t and x of several archives: one count over all of them, not one per archive.
TEST(Progress, CountsOverEveryArchiveAsOneJob) {
    fs::path d = FreshDir("job");
    std::vector<std::pair<std::string, std::string>> members;
    for (int i = 0; i < 8; ++i)
        members.emplace_back("M" + std::to_string(i) + ".BIN", std::string(3 << 20, char('a' + i)));
    WriteArchive(d / "ONE.LZH", members);
    // t is fast: enough archives for a few draws.
    const std::string many = " " + Q(d) + "/A*.LZH";
    std::string sixteen;
    for (int i = 0; i < 200; ++i) {
        const fs::path link = d / ("A" + std::to_string(100 + i) + ".LZH");
        fs::create_hard_link(d / "ONE.LZH", link);
        if (i < 16)
            sixteen += " " + Q(link);
    }
    struct Case {
        std::string args, total, one;
    } cases[] = {
        {"t" + many, " of 4.7 GB, ", " of 24.0 MB, "},
        {"t --jobs 3" + many, " of 4.7 GB, ", " of 24.0 MB, "},
        {"x -f -C " + Q(d / "out") + sixteen, " of 384.0 MB, ", " of 24.0 MB, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // A server of its own each time: the last one may still be going away on its socket.
        const fs::path here = FreshDir("jobrun");
        Tmux tmux(here);
        ASSERT_TRUE(tmux.Ok());
        const fs::path raw = here / "raw";
        tmux.Record(raw);
        tmux.Type(Unlha() + " " + c.args + " >/dev/null; echo END-$((1+1))");
        const std::string screen = WaitForEnd(tmux);
        ASSERT_NE(screen.find("END-2"), std::string::npos) << screen;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::string text = ReadText(raw);
        EXPECT_GE(Count(text, c.total), 1u) << text;
        EXPECT_EQ(Count(text, c.one), 0u) << text;
        EXPECT_EQ(Count(text, c.total), Count(text, "/s\033[K")) << text;
    }
}

// Standard input has no total known: the line counts what it has read.
TEST(Progress, StandardInputShowsNoTotal) {
    fs::path d = FreshDir("stdin");
    WriteArchive(d / "ONE.LZH", {{"A.BIN", std::string(8 << 20, 'a')}});
    Tmux tmux(d);
    ASSERT_TRUE(tmux.Ok());
    tmux.Record(d / "raw");
    const std::string one = Q(d / "ONE.LZH");
    // A slow pipe: half the archive, a pause, the rest.
    tmux.Type("{ head -c 4000000 " + one + "; sleep 0.5; tail -c +4000001 " + one + "; } | " +
              Unlha() + " t - >/dev/null; echo END-$((1+1))");
    const std::string screen = WaitForEnd(tmux);
    ASSERT_NE(screen.find("END-2"), std::string::npos) << screen;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string text = ReadText(d / "raw");
    EXPECT_GE(Count(text, "/s\033[K"), 1u) << text;
    EXPECT_EQ(Count(text, " of "), 0u) << text;
}

} // namespace
} // namespace clitest
