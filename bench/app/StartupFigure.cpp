#include "StartupFigure.h"

#include "Paired.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

extern char** environ;

namespace vellum::bench {
namespace {

// Reads from `fd` until `text` holds a line or the fd ends; false after `timeoutMs`.
bool ReadLine(int fd, std::string& text, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[256];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        text.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

// A private Xvfb for the start-up children, stopped again with the object.
class XServer {
public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0)
            Fail("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string line;
        const bool started = pid_ > 0 && ReadLine(fds[0], line, 20000);
        close(fds[0]);
        if (!started)
            Fail("Xvfb did not start (package xvfb)");
        display_ = ":" + line.substr(0, line.find('\n'));
    }
    ~XServer() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The environment of a child: ours, shown on `display` through xcb.
std::vector<std::string> ChildEnvironment(const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("QT_QPA_PLATFORM=", 0) != 0)
            env.push_back(v);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    return env;
}

// Seconds from the fork of `program` to its "shown"; fails the bench unless the child showed
// its window and then exited with status 0.
double TimeToShown(const fs::path& program, const std::vector<std::string>& env,
                   const fs::path& errors) {
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        Fail("pipe failed");
    const auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, 2);
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    close(fds[1]);
    std::string line;
    const bool answered = pid > 0 && ReadLine(fds[0], line, 30000);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    close(fds[0]);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    if (!answered || line != "shown\n" || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ostringstream why;
        why << program << " did not show its window (said \"" << line.substr(0, line.find('\n'))
            << "\", " << (WIFEXITED(status) ? "exit status " : "signal ")
            << (WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status)) << "):\n"
            << std::ifstream(errors).rdbuf();
        Fail(why.str());
    }
    return seconds;
}

} // namespace

void StartupFigure(const fs::path& binDir, const fs::path& scratch, int pairs) {
    XServer x;
    const auto env = ChildEnvironment(x.Display());
    const fs::path errors = scratch / "child-stderr.txt";
    Pairs p = Interleave(
        3, pairs, [&] { return TimeToShown(binDir / "app_bench_window", env, errors); },
        [&] { return TimeToShown(binDir / "app_bench_minimal", env, errors); });
    PrintRow("start-up to a visible window vs a minimal Qt window", p, "<= 1.3x");
}

} // namespace vellum::bench
