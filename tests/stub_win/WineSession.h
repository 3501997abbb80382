#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vbtest {

// One wine prefix for the whole test program, made on first use below the test's temporary
// root and shut down (wineserver -k) when the tests end.
class WineSession {
public:
    static WineSession& Get();

    // Runs `program` with `args` in `folder`, headless unless `display` is given, and returns
    // its exit code (wine passes it on for Win32 programs; Win16 programs always give 0).
    // `environment` ("NAME=value ...", quoted) is set for that run only.
    int Run(const std::filesystem::path& program, const std::vector<std::string>& args,
            const std::filesystem::path& folder, const std::string& display = {},
            const std::string& environment = {});

    // Starts the program in the background (for pressing its boxes); Wait() collects it.
    void Start(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& folder, const std::string& display);
    int Wait();

    // The Windows name of a native path (drive Z: maps the root).
    static std::string WindowsPath(const std::filesystem::path& native);

    void Shutdown();

private:
    WineSession();
    std::string Command(const std::filesystem::path& program, const std::vector<std::string>& args,
                        const std::filesystem::path& folder, const std::string& display,
                        const std::string& environment = {}) const;

    std::filesystem::path prefix_;
    int child_ = -1;
};

// Shell quoting for one argument.
std::string Quote(const std::string& text);

// Runs a shell command and returns its exit code; its output goes to `output` when given.
int Shell(const std::string& command, std::string* output = nullptr);

} // namespace vbtest
