// "vellumbox --help" and "vellumbox --version" print a text and end without a window; any other
// command line starts the window as before.
#include "support/Shell.h"

#include <gtest/gtest.h>

#include <string>

using vbtest::ShellQuote;

namespace {

// The program with no display at all: a window that started would fail or hang until the timeout.
vbtest::ShellResult RunWithoutDisplay(const std::string& words) {
    return vbtest::RunShell(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout -k 5 30 " +
        ShellQuote(VB_BUILD_TREE "/bin/vellumbox") + " " + words + " 2>/dev/null");
}

} // namespace

TEST(InfoWords, HelpAndVersionPrintOneTextAndEnd) {
    const auto help = RunWithoutDisplay("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: vellumbox [ARCHIVE...]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    const auto version = RunWithoutDisplay("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Vellumbox 1.03\n");
}

// With any other word beside them, or in another spelling, the words are the window's again:
// the self-test hook shows that the window started and ended by itself.
TEST(InfoWords, OtherCommandLinesStartTheWindow) {
    for (const char* words : {"--help --version", "--version A.LZH", "--HELP", "-h", "-v"}) {
        SCOPED_TRACE(words);
        const auto r = vbtest::RunShell(
            "QT_QPA_PLATFORM=offscreen VELLUM_SELFTEST=1 timeout -k 5 60 " +
            ShellQuote(VB_BUILD_TREE "/bin/vellumbox") + " " + words + " 2>/dev/null");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("LzhAvailable="), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Usage:"), std::string::npos);
    }
}
