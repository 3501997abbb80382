// unlha: the archiver library's commands on a terminal, with native paths.
#include "unlha/ArchiveFile.h"
#include "unlha/CommandLine.h"
#include "unlha/Extractor.h"
#include "unlha/HeaderWriter.h"
#include "unlha/Library.h"
#include "unlha/MemberName.h"
#include "unlha/ResultCode.h"
#include "unlha/RunLock.h"
#include "unlha/SfxMaker.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

int Usage() {
    std::fputs("usage: unlha l ARCHIVE | t ARCHIVE | x ARCHIVE [DESTDIR] |"
               " s [SWITCHES...] ARCHIVE OUTDIR\n",
               stderr);
    return 2;
}

std::unique_ptr<unlha::ArchiveFile> OpenOrSay(const char* path) {
    std::string why;
    auto a = unlha::ArchiveFile::Open(path, &why);
    if (!a) {
        std::fprintf(stderr, "unlha: %s: %s\n", path, why.c_str());
        return nullptr;
    }
    if (auto st = a->Locate(); st != unlha::core::Status::Ok) {
        std::fprintf(stderr, "unlha: %s: %s\n", path,
                     unlha::ResultText(unlha::CodeForStatus(int(st))));
        return nullptr;
    }
    return a;
}

void SayArchiveError(const char* path, unlha::core::Status st, const std::string& member) {
    std::fprintf(stderr, "unlha: %s: %s%s%s\n", path,
                 unlha::ResultText(unlha::CodeForStatus(int(st))), member.empty() ? "" : ": ",
                 member.c_str());
}

int List(const char* path) {
    auto a = OpenOrSay(path);
    if (!a)
        return 1;
    std::printf("%-5s %12s %12s  %-16s %s\n", "METHD", "PACKED", "SIZE", "TIME", "NAME");
    std::string last;
    auto st = a->ForEach([&](const unlha::core::Header& h) {
        std::time_t t = unlha::MemberUnixTime(h);
        std::tm tm{};
        char when[32] = "";
        if (localtime_r(&t, &tm))
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &tm);
        last = unlha::MemberDisplayName(h);
        std::printf("%.5s %12llu %12llu  %-16s %s%s\n", reinterpret_cast<const char*>(h.methodId),
                    static_cast<unsigned long long>(h.packedSize),
                    static_cast<unsigned long long>(h.originalSize), when, last.c_str(),
                    h.IsDirectory() ? "/" : "");
        return unlha::core::Status::Ok;
    });
    if (st != unlha::core::Status::Ok) {
        SayArchiveError(path, st, "after " + last);
        return 1;
    }
    return 0;
}

int Test(const char* path) {
    auto a = OpenOrSay(path);
    if (!a)
        return 1;
    bool ok = true;
    auto st = a->ForEach([&](const unlha::core::Header& h) {
        auto s = a->Extract(h, unlha::core::Sink{nullptr, nullptr});
        if (s != unlha::core::Status::Ok) {
            SayArchiveError(path, s, unlha::MemberDisplayName(h));
            ok = false;
        }
        return unlha::core::Status::Ok;
    });
    if (st != unlha::core::Status::Ok) {
        SayArchiveError(path, st, "");
        return 1;
    }
    return ok ? 0 : 1;
}

int Extract(const char* path, const char* dest) {
    auto a = OpenOrSay(path);
    if (!a)
        return 1;
    bool ok = unlha::ExtractAll(*a, dest, {}, [&](const std::string& m, const std::string& why) {
        std::fprintf(stderr, "unlha: %s: %s\n", m.c_str(), why.c_str());
    });
    return ok ? 0 : 1;
}

int Sfx(int argc, char** argv) {
    std::string line = "s";
    for (int i = 2; i < argc; ++i) {
        std::string w = argv[i];
        line += ' ';
        if (w.find_first_of(" \t") != std::string::npos)
            line += '"' + w + '"';
        else
            line += w;
    }
    std::string report;
    std::int16_t code;
    {
        unlha::RunLock lock;
        code = unlha::RunCommand(line, report);
    }
    std::printf("%s\n%d\n", report.c_str(), code);
    return code >= 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    std::string cmd = argv[1];
    if (cmd == "l" && argc == 3)
        return List(argv[2]);
    if (cmd == "t" && argc == 3)
        return Test(argv[2]);
    if (cmd == "x" && (argc == 3 || argc == 4))
        return Extract(argv[2], argc == 4 ? argv[3] : ".");
    if (cmd == "s")
        return Sfx(argc, argv);
    return Usage();
}
