// The 16-bit Windows self-extractor: an NE program followed by an LZH archive. It extracts into
// the folder it stands in. Exit codes (Windows passes them on; wine does not): 0 extracted,
// 1 stopped by the user, 2 failed, 3 unknown switch.
#include "Extractor.h"
#include "Text.h"
#include "Win16Api.h"
#include "unlha/stubs/common16/SegmentWindow.h"
#include "unlha/stubs/common16/SelfFile.h"

using namespace unlha::core;

namespace {

char g_self[260];
char g_folder[260];
char g_text[600];
u8 g_scan[2048];
Header g_first;
SelfFile g_file;
SegmentWindow g_window;
Extractor::Outcome g_outcome;

// Reads the command tail: "/S" (or "-s") is the only switch. Returns false for anything else.
bool ParseSwitches(bool& silent) {
    silent = false;
    for (const char* p = win16::vb_command_line; *p;) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
            ++p;
            continue;
        }
        bool end = p[2] == 0 || p[2] == ' ' || p[2] == '\t' || p[2] == '\r';
        if ((p[0] == '/' || p[0] == '-') && (p[1] == 's' || p[1] == 'S') && end) {
            silent = true;
            p += 2;
            continue;
        }
        return false;
    }
    return true;
}

const char* StatusText(Status s) {
    switch (s) {
    case Status::Truncated:
        return "The archive is cut short.";
    case Status::Unsupported:
        return "The packing method is not supported.";
    case Status::CorruptData:
    case Status::CrcMismatch:
        return "The data is damaged.";
    case Status::ReadError:
        return "The archive cannot be read.";
    default:
        return "An archive header is damaged.";
    }
}

void Say(const char* caption, const char* a, const char* b, const char* c, unsigned short type) {
    g_text[0] = 0;
    text::Append(g_text, sizeof g_text, a);
    text::Append(g_text, sizeof g_text, b);
    text::Append(g_text, sizeof g_text, c);
    win16::MessageBox(g_text, caption, type);
}

// Why a member or the run failed.
const char* ProblemText(const Extractor::Outcome& o) {
    switch (o.problem) {
    case Extractor::Problem::BadName:
        return "A file name is invalid or too long.";
    case Extractor::Problem::NoFolder:
        return "The folder cannot be created.";
    case Extractor::Problem::CannotWrite:
        return "The file cannot be written.";
    default:
        return StatusText(o.status);
    }
}

void ShowOutcome(const char* caption, const Extractor::Outcome& o) {
    g_text[0] = 0;
    auto add = [](const char* part) { text::Append(g_text, sizeof g_text, part); };
    auto count = [&](unsigned n, const char* what) {
        text::AppendNumber(g_text, sizeof g_text, n);
        add(what);
    };
    if (o.problem == Extractor::Problem::Cancelled)
        add("Extraction stopped.\n");
    if (o.problem == Extractor::Problem::BadArchive) {
        add("Extraction failed.\n");
        add(StatusText(o.status));
        add("\n");
    }
    count(o.written, " file(s) extracted.");
    if (o.skipped) {
        add("\n");
        count(o.skipped, " file(s) not replaced.");
    }
    if (o.failed) {
        add("\n\n");
        count(o.failed, " file(s) could not be extracted.\n");
        if (o.member[0]) {
            add(o.member);
            add("\n");
        }
        add(ProblemText(o));
    }
    if (o.own) {
        add("\n\n");
        count(o.own, " file(s) not extracted: they would replace this program.");
    }
    const bool ok =
        (o.problem == Extractor::Problem::None || o.problem == Extractor::Problem::Cancelled) &&
        !o.own;
    win16::MessageBox(g_text, caption,
                      win16::kMbOk | (ok ? win16::kMbIconInformation : win16::kMbIconError));
}

int Run() {
    bool silent = false;
    bool switchesOk = ParseSwitches(silent);
    const char* caption = "Self-extractor";
    if (win16::GetModuleFileName(g_self, sizeof g_self) == 0)
        return 2;
    const int cut = text::LastSeparator(g_self);
    caption = g_self + cut + 1;
    auto fail = [&](const char* why) {
        if (!silent)
            win16::MessageBox(why, caption, win16::kMbOk | win16::kMbIconError);
        return 2;
    };
    if (!switchesOk) {
        if (!silent)
            Say(caption, "Usage: ", caption, " [/S]\n\n/S  extract without asking",
                win16::kMbOk | win16::kMbIconInformation);
        return 3;
    }
    if (!g_file.Open(g_self))
        return fail("The program cannot read its own file.");
    Source source = g_file.AsSource();
    fsize start = 0;
    if (FindArchive(source, win16::vb_stub_file_size, g_file.Size(), g_file.Size(), g_scan,
                    sizeof g_scan, start, g_first) != Status::Ok)
        return fail("There is no archive to extract.");
    Extractor extractor(source, start, g_window, caption);
    unsigned files = 0;
    if (!extractor.Count(files))
        return fail("An archive header is damaged.");
    for (int i = 0; i < cut && i + 1 < static_cast<int>(sizeof g_folder); ++i)
        g_folder[i] = g_self[i];
    g_folder[cut > 0 ? cut : 0] = 0;
    if (!silent) {
        g_text[0] = 0;
        text::Append(g_text, sizeof g_text, "Extract ");
        text::AppendNumber(g_text, sizeof g_text, files);
        text::Append(g_text, sizeof g_text, " file(s) into this folder?\n\n");
        text::Append(g_text, sizeof g_text, g_folder);
        if (win16::MessageBox(g_text, caption, win16::kMbYesNo | win16::kMbIconQuestion) !=
            win16::kIdYes)
            return 1;
    }
    const unlha::core::u16 selector = win16::AllocateSegment(0x10000);
    if (!selector)
        return fail("There is not enough memory.");
    g_window.Attach(selector, 0x10000);
    extractor.Run(g_folder, g_self, !silent, g_outcome);
    if (!silent)
        ShowOutcome(caption, g_outcome);
    if (g_outcome.problem == Extractor::Problem::None)
        return g_outcome.own ? 2 : 0;
    return g_outcome.problem == Extractor::Problem::Cancelled ? 1 : 2;
}

} // namespace

extern "C" int main() {
    return Run();
}
