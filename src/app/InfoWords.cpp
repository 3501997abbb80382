#include "app/InfoWords.h"

#include <cstdio>
#include <cstring>

namespace vellum::app {

bool PrintInfoWord(int argc, char** argv) {
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::fputs("Vellumbox " VB_APP_VERSION "\n", stdout);
        return true;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs("Usage: vellumbox [ARCHIVE...]\n"
                   "       vellumbox /U\n"
                   "Turns LZH archives into DOS and 16-bit Windows self-extracting executables\n"
                   "in bulk. The archives named are queued at start-up; /U asks whether to\n"
                   "delete the settings file, and ends.\n"
                   "  --help     print this text and exit\n"
                   "  --version  print the version and exit\n"
                   "See vellumbox(1), and press F1 in the window for help.\n",
                   stdout);
        return true;
    }
    return false;
}

} // namespace vellum::app
