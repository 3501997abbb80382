#include "unlha/cli/LocalClock.h"

#include "unlha/MemberName.h"
#include "unlha/cli/MemberLabel.h"
#include "unlha/cli/Messages.h"
#include "unlha/cli/OpenArchive.h"
#include "unlha/cli/Verbs.h"

#include <cstdio>
#include <string>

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

std::string Ratio(core::fsize packed, core::fsize original) {
    if (original == 0)
        return "-";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f%%", 100.0 * double(packed) / double(original));
    return buf;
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

void PrintMember(const core::Header& h, bool detailed, LocalClock& clock) {
    CivilTime c{};
    char when[32] = "-";
    if (MemberTime(h, clock, c)) {
        if (detailed)
            std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month,
                          c.day, c.hour, c.minute, c.second);
        else
            std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day,
                          c.hour, c.minute);
    }
    const std::string name = MemberLabel(h) + (h.IsDirectory() ? "/" : "");
    const auto packed = static_cast<unsigned long long>(h.packedSize);
    const auto original = static_cast<unsigned long long>(h.originalSize);
    const char* method = reinterpret_cast<const char*>(h.methodId);
    if (detailed) {
        char crc[8] = "-";
        if (h.hasCrc)
            std::snprintf(crc, sizeof crc, "%04X", h.crc);
        std::printf("%.5s %12llu %12llu %6s %-4s %-6s %2u %-19s  %s\n", method, packed, original,
                    Ratio(h.packedSize, h.originalSize).c_str(), crc, OsName(h.osId),
                    unsigned(h.level), when, name.c_str());
    } else {
        std::printf("%.5s %12llu %12llu  %-16s %s\n", method, packed, original, when, name.c_str());
    }
}

void PrintTotal(const Totals& t, bool detailed) {
    const auto packed = static_cast<unsigned long long>(t.packed);
    const auto original = static_cast<unsigned long long>(t.original);
    const char* noun = t.members == 1 ? "member" : "members";
    if (detailed) {
        std::printf("----- ------------ ------------ ------ ----------------------------------\n");
        std::printf("Total %12llu %12llu %6s %llu %s\n", packed, original,
                    Ratio(t.packed, t.original).c_str(), t.members, noun);
    } else {
        std::printf("----- ------------ ------------  ----------------------\n");
        std::printf("Total %12llu %12llu  %llu %s\n", packed, original, t.members, noun);
    }
}

int ListOne(const std::string& path, const Arguments& args, bool detailed, LocalClock& clock) {
    auto a = OpenOrSay(path);
    if (!a)
        return kExitFailed;
    if (!args.quiet)
        PrintHeading(detailed);
    Totals totals;
    std::string last;
    auto st = a->ForEach([&](const core::Header& h) {
        PrintMember(h, detailed, clock);
        totals.packed += h.packedSize;
        totals.original += h.originalSize;
        ++totals.members;
        last = MemberDisplayName(h);
        return core::Status::Ok;
    });
    if (!args.quiet)
        PrintTotal(totals, detailed);
    std::fflush(stdout);
    if (st != core::Status::Ok) {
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
    for (std::size_t i = 0; i < args.operands.size(); ++i) {
        if (args.operands.size() > 1 && !args.quiet)
            std::printf("%s%s:\n", i ? "\n" : "", args.operands[i].c_str());
        if (ListOne(args.operands[i], args, detailed || args.verbose, clock) != kExitOk)
            status = kExitFailed;
    }
    return status;
}

} // namespace unlha::cli
