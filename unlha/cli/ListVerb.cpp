#include "unlha/cli/LocalClock.h"

#include "unlha/cli/MemberLabel.h"
#include "unlha/cli/Messages.h"
#include "unlha/cli/OpenArchive.h"
#include "unlha/cli/TextOutput.h"
#include "unlha/cli/Verbs.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace unlha::cli {
namespace {

const char* OsName(core::u8 id) {
    switch (id) {
    case 0:
        return "-";
    case 'M':
        return "MS-DOS";
    case '2':
        return "OS/2";
    case '9':
        return "OS-9";
    case 'K':
        return "OS/68K";
    case '3':
        return "OS/386";
    case 'H':
        return "Human";
    case 'U':
        return "Unix";
    case 'C':
        return "CP/M";
    case 'F':
        return "FLEX";
    case 'm':
        return "Mac";
    case 'R':
        return "Runser";
    case 'T':
        return "Towns";
    case 'X':
        return "XOSK";
    case 'w':
        return "Win32";
    case 'W':
        return "WinNT";
    case 'J':
        return "Java";
    default:
        return "?";
    }
}

// The member's time as the header holds it: Unix or Windows time through the zone, an
// MS-DOS time (already local) as it is.
bool MemberTime(const core::Header& h, LocalClock& clock, CivilTime& out) {
    if (h.hasUnixTime) {
        out = clock.Local(h.unixTime);
    } else if (h.hasFileTime) {
        out = clock.Local(static_cast<std::int64_t>(h.fileTime / 10000000ull) - 11644473600ll);
    } else if (h.hasDosTime) {
        core::u32 t = h.dosTime;
        out = {int((t >> 25) & 0x7F) + 1980, int((t >> 21) & 0x0F), int((t >> 16) & 0x1F),
               int((t >> 11) & 0x1F),        int((t >> 5) & 0x3F),  int((t & 0x1F) * 2)};
    } else {
        return false;
    }
    return true;
}

struct Totals {
    core::fsize packed = 0, original = 0;
    unsigned long long members = 0;
};

void PrintHeading(bool detailed) {
    if (detailed)
        std::printf("%-5s %12s %12s %6s %-4s %-6s %2s %-19s  %s\n", "METHD", "PACKED", "ORIGINAL",
                    "RATIO", "CRC", "OS", "LV", "TIME", "NAME");
    else
        std::printf("%-5s %12s %12s  %-16s %s\n", "METHD", "PACKED", "SIZE", "TIME", "NAME");
}

// "%.1f%%" of packed against original, or "-", as "%6s".
void PrintRatio(TextOutput& out, core::fsize packed, core::fsize original) {
    if (original == 0)
        out.Right("-", 6);
    else
        out.Percent(100.0 * double(packed) / double(original), 6);
}

// "%04d-%02d-%02d %02d:%02d" and ":%02d" when detailed, as "%-16s" or "%-19s"; "-" when the
// header holds no time.
void PrintTime(TextOutput& out, const core::Header& h, bool detailed, LocalClock& clock) {
    CivilTime c{};
    const int width = detailed ? 19 : 16;
    if (!MemberTime(h, clock, c)) {
        out.Left("-", width);
        return;
    }
    out.ZeroPadded(c.year, 4);
    out.Char('-');
    out.ZeroPadded(c.month, 2);
    out.Char('-');
    out.ZeroPadded(c.day, 2);
    out.Char(' ');
    out.ZeroPadded(c.hour, 2);
    out.Char(':');
    out.ZeroPadded(c.minute, 2);
    if (detailed) {
        out.Char(':');
        out.ZeroPadded(c.second, 2);
    }
    // That fills the column exactly; a year past 9999 overflows it, as it would with printf.
}

// One line: "%.5s %12llu %12llu  %-16s %s" or, detailed,
// "%.5s %12llu %12llu %6s %-4s %-6s %2u %-19s  %s".
void PrintMember(TextOutput& out, const core::Header& h, bool detailed, LocalClock& clock,
                 MemberLabeler& label) {
    std::size_t method = 0;
    while (method < 5 && h.methodId[method] != 0)
        ++method;
    // LHARK's stream under "-lh7-", as the header rule reads it.
    if (h.method == core::Method::Lk7)
        out.Text("-lk7-");
    else
        out.Text({reinterpret_cast<const char*>(h.methodId), method});
    out.Char(' ');
    out.Unsigned(static_cast<unsigned long long>(h.packedSize), 12);
    out.Char(' ');
    out.Unsigned(static_cast<unsigned long long>(h.originalSize), 12);
    out.Char(' ');
    if (detailed) {
        PrintRatio(out, h.packedSize, h.originalSize);
        out.Char(' ');
        if (h.hasCrc)
            out.Hex4(h.crc);
        else
            out.Text("-   ");
        out.Char(' ');
        out.Left(OsName(h.osId), 6);
        out.Char(' ');
        out.Unsigned(h.level, 2);
        out.Char(' ');
    } else {
        out.Char(' ');
    }
    PrintTime(out, h, detailed, clock);
    out.Text(detailed ? "  " : " ");
    const std::string& name = label.Of(h);
    const std::string_view shown(name.c_str()); // as "%s" gives it: up to a NUL
    out.Text(shown);
    if (shown.size() == name.size() && h.IsDirectory())
        out.Char('/');
    out.EndLine();
}

void PrintTotal(const Totals& t, bool detailed) {
    const auto packed = static_cast<unsigned long long>(t.packed);
    const auto original = static_cast<unsigned long long>(t.original);
    const char* noun = t.members == 1 ? "member" : "members";
    if (detailed) {
        std::printf("----- ------------ ------------ ------ ----------------------------------\n");
        char ratio[32] = "-";
        if (t.original != 0)
            std::snprintf(ratio, sizeof ratio, "%.1f%%",
                          100.0 * double(t.packed) / double(t.original));
        std::printf("Total %12llu %12llu %6s %llu %s\n", packed, original, ratio, t.members, noun);
    } else {
        std::printf("----- ------------ ------------  ----------------------\n");
        std::printf("Total %12llu %12llu  %llu %s\n", packed, original, t.members, noun);
    }
}

int ListOne(const std::string& path, const Arguments& args, bool detailed, LocalClock& clock,
            bool& first) {
    auto a = OpenOrSay(path);
    if (!a)
        return kExitFailed;
    if (args.operands.size() > 1 && !args.quiet)
        std::printf("%s%s:\n", first ? "" : "\n", ArchiveName(path).c_str());
    first = false;
    if (!args.quiet)
        PrintHeading(detailed);
    core::Status st;
    Totals totals;
    MemberLabeler label; // keeps the last member's name, for an error after it
    {
        TextOutput out(stdout);
        st = a->ForEach([&](const core::Header& h) {
            PrintMember(out, h, detailed, clock, label);
            totals.packed += h.packedSize;
            totals.original += h.originalSize;
            ++totals.members;
            return core::Status::Ok;
        });
    }
    if (!args.quiet)
        PrintTotal(totals, detailed);
    std::fflush(stdout);
    if (st != core::Status::Ok) {
        const std::string& last = label.DisplayName();
        SayArchiveError(path, st, last.empty() ? "" : "after " + last);
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace

int ListVerb(const Arguments& args, bool detailed) {
    if (args.operands.empty())
        return SayUsageError(std::string(detailed ? "v" : "l") + " needs an archive");
    LocalClock clock;
    int status = kExitOk;
    bool first = true; // no heading printed yet
    for (const auto& path : args.operands)
        if (ListOne(path, args, detailed || args.verbose, clock, first) != kExitOk)
            status = kExitFailed;
    return status;
}

} // namespace unlha::cli
