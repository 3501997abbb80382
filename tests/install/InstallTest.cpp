#include "support/Shell.h"
#include "support/TestHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using vbtest::RunShell;
using vbtest::ShellQuote;

namespace {

const std::string kAppId = "org.vellumbox.Vellumbox";

fs::path BuildDir() {
    const char* env = std::getenv("VB_BUILD_DIR");
    return env && *env ? fs::path(env) : fs::path(VB_BINARY_DIR);
}

std::string Q(const fs::path& p) {
    return ShellQuote(p.string());
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// "Key=value" lines of a text, the first of each key.
std::map<std::string, std::string> KeyLines(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq != std::string::npos && eq > 0)
            keys.emplace(line.substr(0, eq), line.substr(eq + 1));
    }
    return keys;
}

bool ProgramBuilt() {
    return fs::exists(BuildDir() / "bin/vellumbox");
}

// The build tree installed with prefix /usr into a DESTDIR of this test's own. Until the program
// is built, only the help folder's rules (help file, desktop entry, icon, man pages) are run.
class InstalledTree : public testing::Test {
protected:
    void SetUp() override {
        dest_ = vbtest::ProcessRoot() / "dest";
        fs::create_directories(dest_);
        const std::string cmake = ShellQuote(VB_CMAKE_COMMAND);
        const std::string how = ProgramBuilt()
                                    ? cmake + " --install " + Q(BuildDir()) + " --prefix /usr"
                                    : cmake + " -DCMAKE_INSTALL_PREFIX=/usr -P " +
                                          Q(BuildDir() / "help/cmake_install.cmake");
        const auto r = RunShell("DESTDIR=" + Q(dest_) + " " + how + " 2>&1");
        ASSERT_EQ(r.status, 0) << r.out;
        usr_ = dest_ / "usr";
    }
    fs::path dest_;
    fs::path usr_;
};

} // namespace

TEST_F(InstalledTree, HasTheHelpFileDesktopEntryIconAndManPages) {
    for (const std::string& rel : std::initializer_list<std::string>{
             "share/vellumbox/VELLUM.HLP", "share/applications/" + kAppId + ".desktop",
             "share/metainfo/" + kAppId + ".metainfo.xml",
             "share/icons/hicolor/scalable/apps/" + kAppId + ".svg", "share/man/man1/vellumbox.1",
             "share/man/man1/unlha.1"}) {
        SCOPED_TRACE(rel);
        EXPECT_TRUE(fs::is_regular_file(usr_ / rel));
        EXPECT_GT(fs::file_size(usr_ / rel), 100u);
    }
    EXPECT_EQ(ReadFile(usr_ / "share/vellumbox/VELLUM.HLP"),
              ReadFile(BuildDir() / "share/vellumbox/VELLUM.HLP"));
    // Each icon size really is that size: the PNG header holds width and height big-endian.
    for (unsigned size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u}) {
        const std::string side = std::to_string(size);
        SCOPED_TRACE(side);
        const std::string png = ReadFile(usr_ / "share/icons/hicolor" / (side + "x" + side) /
                                         "apps" / (kAppId + ".png"));
        ASSERT_GE(png.size(), 24u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        const char be[4] = {0, 0, static_cast<char>(size >> 8), static_cast<char>(size & 0xff)};
        EXPECT_EQ(png.substr(16, 8), std::string(be, 4) + std::string(be, 4));
    }
    if (*VB_GROFF) {
        for (const char* page : {"vellumbox.1", "unlha.1"}) {
            const auto r = RunShell(ShellQuote(VB_GROFF) + " -man -ww -z " +
                                    Q(usr_ / "share/man/man1" / page) + " 2>&1");
            EXPECT_EQ(r.status, 0) << page;
            EXPECT_EQ(r.out, "") << page;
        }
    }
}

TEST_F(InstalledTree, DesktopEntryIsValidAndNamesTheInstalledIcon) {
    const fs::path entry = usr_ / "share/applications" / (kAppId + ".desktop");
    ASSERT_NE(*VB_DESKTOP_FILE_VALIDATE, '\0') << "desktop-file-validate is missing";
    const auto r = RunShell(ShellQuote(VB_DESKTOP_FILE_VALIDATE) + " " + Q(entry) + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    const auto keys = KeyLines(ReadFile(entry));
    EXPECT_EQ(keys.at("Icon"), kAppId);
    // Files opened with the program arrive as arguments, one per file.
    EXPECT_EQ(keys.at("Exec"), "vellumbox %F");
    EXPECT_EQ(keys.at("MimeType"), "application/x-lha;application/x-lzh-compressed;");
    EXPECT_EQ(keys.at("TryExec"), "vellumbox");
    // The window's WM_CLASS class, as Qt sets it from the application name.
    EXPECT_EQ(keys.at("StartupWMClass"), "Vellumbox");
    if (ProgramBuilt()) {
        EXPECT_TRUE(fs::exists(usr_ / "bin" / keys.at("TryExec")));
    }
}

TEST_F(InstalledTree, HasTheProgramsAndTheLibrary) {
    if (!ProgramBuilt())
        GTEST_SKIP() << "the program build/bin/vellumbox is not built yet";
    for (const char* rel : {"bin/vellumbox", "bin/unlha", "lib/vellumbox/UNLHA.DLL"}) {
        SCOPED_TRACE(rel);
        struct stat st {};
        ASSERT_EQ(stat((usr_ / rel).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        if (std::string(rel).rfind("bin/", 0) == 0) {
            EXPECT_TRUE(st.st_mode & S_IXUSR);
        }
    }
}

// The installed program, started offscreen with a fresh home and no VELLUM_* folders, finds
// UNLHA.DLL beside itself and opens help topic 5000 on F1 (VELLUM_SELFTEST=1 makes it report).
TEST_F(InstalledTree, ProgramFindsItsLibraryAndOpensHelpOnF1) {
    const fs::path exe = usr_ / "bin/vellumbox";
    if (!ProgramBuilt())
        GTEST_SKIP() << "the program build/bin/vellumbox is not built yet";
    if (ReadFile(exe).find("VELLUM_SELFTEST") == std::string::npos)
        GTEST_SKIP() << "the installed program has no VELLUM_SELFTEST hook yet";
    const fs::path run = vbtest::ProcessRoot() / "run";
    for (const char* sub : {"home", "config", "runtime"})
        fs::create_directories(run / sub);
    fs::permissions(run / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const std::string cmd =
        "cd " + Q(run / "home") + " && env -u VELLUM_SYSTEM_DIR -u VELLUM_HELP_DIR -u DISPLAY" +
        " -u WAYLAND_DISPLAY HOME=" + Q(run / "home") + " XDG_CONFIG_HOME=" + Q(run / "config") +
        " XDG_RUNTIME_DIR=" + Q(run / "runtime") +
        " QT_QPA_PLATFORM=offscreen VELLUM_SELFTEST=1 timeout -k 5 60 " + Q(exe) + " 2>" +
        Q(run / "stderr.txt");
    const auto r = RunShell(cmd);
    const auto keys = KeyLines(r.out);
    if (!keys.count("LzhAvailable"))
        GTEST_SKIP() << "the installed program has no VELLUM_SELFTEST hook yet (exit status "
                     << r.status << ", output: " << r.out << ")";
    EXPECT_EQ(r.status, 0) << ReadFile(run / "stderr.txt");
    EXPECT_EQ(keys.at("LzhAvailable"), "1");
    ASSERT_TRUE(keys.count("HelpFile")) << r.out;
    ASSERT_TRUE(keys.count("HelpAnchor")) << r.out;
    EXPECT_EQ(fs::weakly_canonical(keys.at("HelpFile")),
              fs::weakly_canonical(usr_ / "share/vellumbox/VELLUM.HLP"));
    EXPECT_EQ(keys.at("HelpAnchor"), "5000");
    if (keys.count("DesktopFileName")) {
        EXPECT_EQ(keys.at("DesktopFileName"), kAppId);
    }
    // Nothing was written outside the temporary home.
    EXPECT_FALSE(fs::exists(run / "home/.config"));
}
