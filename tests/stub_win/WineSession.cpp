#include "WineSession.h"
#include "support/Shell.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestHome.h"

namespace vbtest {
namespace {

WineSession* g_session = nullptr;

class WineShutdown : public testing::Environment {
public:
    void TearDown() override {
        if (g_session)
            g_session->Shutdown();
    }
};

[[maybe_unused]] testing::Environment* const kShutdown =
    testing::AddGlobalTestEnvironment(new WineShutdown);

int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

std::string Quote(const std::string& text) {
    return vbtest::ShellQuote(text);
}

int Shell(const std::string& command, std::string* output) {
    if (!output)
        return ExitCode(std::system(command.c_str()));
    vbtest::ShellResult r = vbtest::RunShell(command + " 2>&1");
    *output = r.out;
    return r.status;
}

WineSession& WineSession::Get() {
    static WineSession session;
    g_session = &session;
    return session;
}

WineSession::WineSession() : prefix_(ProcessRoot() / "wine") {
    std::filesystem::create_directories(prefix_);
    setenv("WINEPREFIX", prefix_.c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("WAYLAND_DISPLAY");
    Shell("wineserver -p >/dev/null 2>&1");
    Shell("DISPLAY= timeout 120 wineboot -i >/dev/null 2>&1");
}

void WineSession::Shutdown() {
    Shell("wineserver -k >/dev/null 2>&1");
}

std::string WineSession::WindowsPath(const std::filesystem::path& native) {
    std::string s = "Z:" + std::filesystem::absolute(native).lexically_normal().string();
    for (char& c : s)
        if (c == '/')
            c = '\\';
    return s;
}

std::string WineSession::Command(const std::filesystem::path& program,
                                 const std::vector<std::string>& args,
                                 const std::filesystem::path& folder, const std::string& display,
                                 const std::string& environment) const {
    std::string cmd = "cd " + Quote(folder.string()) + " && DISPLAY=" + Quote(display) + " " +
                      environment + " timeout 120 wine " + Quote(program.string());
    for (const std::string& a : args)
        cmd += " " + Quote(a);
    return cmd + " >/dev/null 2>&1";
}

int WineSession::Run(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::filesystem::path& folder, const std::string& display,
                     const std::string& environment) {
    return Shell(Command(program, args, folder, display, environment));
}

void WineSession::Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                        const std::filesystem::path& folder, const std::string& display) {
    std::string cmd = Command(program, args, folder, display);
    child_ = fork();
    if (child_ == 0) {
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

int WineSession::Wait() {
    int status = 0;
    if (child_ <= 0 || waitpid(child_, &status, 0) < 0)
        return -1;
    child_ = -1;
    return ExitCode(status);
}

} // namespace vbtest
