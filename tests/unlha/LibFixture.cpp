#include "LibFixture.h"
#include "support/Shell.h"

#include "LzhBuilder.h"
#include "support/TestHome.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace unlhatest {

fs::path BuildDir() {
    const char* b = std::getenv("VB_BUILD_DIR");
    if (!b)
        throw std::runtime_error("VB_BUILD_DIR is not set");
    return b;
}

std::string UnlhaCommand() {
    return (BuildDir() / "bin" / "unlha").string();
}

const Library& Library::Get() {
    static Library lib = [] {
        std::string path = (BuildDir() / "lib" / "vellumbox" / "UNLHA.DLL").string();
        void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h)
            throw std::runtime_error(std::string("dlopen: ") + ::dlerror());
        Library l{};
        auto sym = [&](const char* name) {
            void* p = ::dlsym(h, name);
            if (!p)
                throw std::runtime_error(std::string("missing ") + name);
            return p;
        };
        l.Unlha = reinterpret_cast<decltype(l.Unlha)>(sym("Unlha"));
        l.UnLhaGetRunning = reinterpret_cast<decltype(l.UnLhaGetRunning)>(sym("UnLhaGetRunning"));
        l.UnLhaCheckArchive =
            reinterpret_cast<decltype(l.UnLhaCheckArchive)>(sym("UnLhaCheckArchive"));
        l.UnlhaGetVersion = reinterpret_cast<decltype(l.UnlhaGetVersion)>(sym("UnlhaGetVersion"));
        l.UnLhaSetBackGroundMode =
            reinterpret_cast<decltype(l.UnLhaSetBackGroundMode)>(sym("UnLhaSetBackGroundMode"));
        return l;
    }();
    return lib;
}

int16_t Library::Run(const std::string& commandLine, std::string* report) const {
    char buffer[256];
    std::fill(buffer, buffer + sizeof buffer, '\x7F');
    int16_t code = Unlha(commandLine.c_str(), buffer, sizeof buffer);
    if (report)
        *report = buffer;
    return code;
}

fs::path FreshDir(const std::string& name) {
    return vbtest::NewDir("work", name);
}

std::string Quote(const std::string& s) {
    return vbtest::ShellQuote(s);
}

int Shell(const std::string& command, std::string* output) {
    vbtest::ShellResult r = vbtest::RunShell(command);
    if (output)
        *output = r.out;
    return r.status;
}

const Fixtures& Fixtures::Get() {
    static Fixtures f = [] {
        Fixtures x;
        // Made once per build tree: ctest runs each test in a process of its own, and every
        // jlha starts a JVM. A lock keeps parallel test processes from making them twice.
        fs::path root = BuildDir() / "tests" / "unlha-fixtures";
        fs::create_directories(root);
        int lockFd = ::open((root.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ::flock(lockFd, LOCK_EX);
        const bool ready = fs::exists(root / "complete");
        x.source = root / "src";
        fs::create_directories(x.source / "sub" / "deep");
        using lzhtest::WriteFile;
        const std::pair<std::string, std::string> files[] = {
            {"sub/deep/text.txt", lzhtest::MixedData(300000, 1)},
            {"sub/small.txt", "small\n"},
            {"empty.txt", ""},
            {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.txt", lzhtest::MixedData(4000, 2)},
            {"big.bin", lzhtest::MixedData(5 * 1024 * 1024, 3)},
        };
        for (const auto& [name, data] : files) {
            if (!ready)
                WriteFile((x.source / name).string(), data);
            x.files.push_back(name);
        }
        // One shell, every jlha at once: each starts a JVM.
        std::string script = "cd " + Quote(x.source.string()) + " && (";
        for (int level : {0, 1, 2})
            for (char m : {'0', '5', '6', '7'}) {
                fs::path out = root / ("L" + std::to_string(level) + "_" + m + ".lzh");
                x.archives.push_back({level, m, out});
                std::string opts = std::string("c") + char('0' + level) + "y" +
                                   (m == '0' ? std::string("z") : std::string("o") + m) + "q";
                script += "jlha " + opts + " " + Quote(out.string()) +
                          " sub empty.txt \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.txt big.bin & ";
            }
        script += "wait) >/dev/null 2>&1";
        if (!ready && std::system(script.c_str()) != 0)
            throw std::runtime_error("jlha failed");
        for (const auto& a : x.archives)
            if (!fs::exists(a.path))
                throw std::runtime_error("jlha made no " + a.path.string());
        if (!ready)
            WriteFile((root / "complete").string(), "");
        ::close(lockFd);
        return x;
    }();
    return f;
}

const JlhaArchive& Fixtures::Find(int level, char method) const {
    for (const auto& a : archives)
        if (a.level == level && a.method == method)
            return a;
    throw std::runtime_error("no such fixture");
}

} // namespace unlhatest
