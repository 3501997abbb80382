#include "CliRun.h"

#include "LzhBuilder.h"
#include "support/Shell.h"
#include "support/TestHome.h"

#include <algorithm>
#include <cstdlib>

namespace clitest {

std::string Q(const fs::path& p) {
    return vbtest::ShellQuote(p.string());
}

fs::path FreshDir(const std::string& name) {
    return vbtest::NewDir("cli", name);
}

std::string ReadText(const fs::path& p) {
    return lzhtest::ReadFile(p.string());
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

Ran Run(const std::string& before, const std::string& arguments) {
    const fs::path err = FreshDir("stderr") / "err";
    const fs::path unlha = fs::path(std::getenv("VB_BUILD_DIR")) / "bin" / "unlha";
    auto r = vbtest::RunShell(before + Q(unlha) + " " + arguments + " 2>" + Q(err));
    return {r.status, r.out, ReadText(err)};
}

} // namespace

Ran Unlha(const std::string& arguments) {
    return Run("", arguments);
}

Ran Piped(const fs::path& input, const std::string& arguments) {
    return Run("cat " + Q(input) + " | ", arguments);
}

Ran UnlhaIn(const fs::path& dir, const std::string& arguments) {
    return Run("cd " + Q(dir) + " && ", arguments);
}

fs::path WriteArchive(const fs::path& path,
                      const std::vector<std::pair<std::string, std::string>>& members, int level) {
    std::vector<lzhtest::MemberSpec> stored;
    for (const auto& [name, data] : members) {
        std::string dir, leaf = name;
        if (level == 2) {
            if (auto cut = name.rfind('\xFF'); cut != std::string::npos) {
                dir = name.substr(0, cut + 1);
                leaf = name.substr(cut + 1);
            }
        }
        auto m = lzhtest::Stored(leaf, data, level);
        m.directory = dir;
        stored.push_back(m);
    }
    lzhtest::WriteFile(path.string(), lzhtest::Archive(stored));
    return path;
}

bool HaveDosStub() {
    static const bool have = [] {
        fs::path d = FreshDir("stubcheck");
        WriteArchive(d / "A.LZH", {{"A.TXT", "a"}});
        Ran r = Unlha("s " + Q(d / "A.LZH") + " " + Q(d) + "/");
        return r.err.find("(0x800E)") == std::string::npos;
    }();
    return have;
}

} // namespace clitest
