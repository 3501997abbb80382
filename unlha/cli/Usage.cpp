#include "unlha/cli/Usage.h"

#include "unlha/library/Library.h"

#ifndef VB_CLI_VERSION
#define VB_CLI_VERSION "0"
#endif

namespace unlha::cli {

void PrintUsage(std::FILE* to) {
    std::fputs(
        "usage: unlha VERB [OPTIONS] ARGUMENTS\n"
        "  unlha l [-q|-v] ARCHIVE...                  list the members, with a total line\n"
        "  unlha v [-q|-v] ARCHIVE...                  list with method, ratio, CRC, OS, level\n"
        "  unlha t [-q|-v] [--jobs N] ARCHIVE...       test every member's CRC\n"
        "  unlha x [-q|-v] [-f] ARCHIVE [DEST [PATTERN...]]\n"
        "  unlha x [-q|-v] [-f] -C DEST ARCHIVE...     extract, keeping folders\n"
        "  unlha e [-q|-v] [-f] ARCHIVE [DEST [PATTERN...]]\n"
        "  unlha e [-q|-v] [-f] -C DEST ARCHIVE...     extract every file into DEST\n"
        "  unlha p ARCHIVE [PATTERN...]                the files' contents to standard output\n"
        "  unlha s [-q|-v] [-f] [--jobs N] [-o NAME.EXE] [SWITCHES] ARCHIVE... OUTDIR/\n"
        "                                              make self-extractors\n"
        "  unlha --help | -h                           this text\n"
        "  unlha --version                             the version\n"
        "ARCHIVE - is standard input (not for s).\n"
        "options: -q, --quiet errors only; -v, --verbose more; -f replace existing files\n"
        "  (for s: -jyo); -C DEST, --directory=DEST the destination of every archive;\n"
        "  --jobs N conversions (s), archives (t with several) or large members (t, x, e)\n"
        "  at a time (default: one per core); -o the output's name (one archive only);\n"
        "  SWITCHES are the library's: -jw2 -gw2 -jyo -x0 -x1 -y0 -y1 -gm0 -gm1 -gm2 -gu0\n"
        "  -gu1 -+ (see unlha(1)).\n"
        "exit status: 0 success, 1 a failure of the work, 2 a bad command line.\n",
        to);
}

void PrintVersion() {
    std::printf("unlha (Vellumbox) %s\nUNLHA.DLL %d.%02d\n", VB_CLI_VERSION, kVersion / 100,
                kVersion % 100);
}

} // namespace unlha::cli
