#include "DosBox.h"
#include "support/Shell.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace stubtest {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxExitCode = 9;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Quote(const std::string& s) {
    return vbtest::ShellQuote(s);
}

void WriteConfig(const fs::path& path) {
    WriteText(path, "[sdl]\noutput=surface\n"
                    "[dosbox]\nmemsize=16\n"
                    "[cpu]\ncore=auto\ncycles=max\n"
                    "[mixer]\nnosound=true\n"
                    "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
                    "[sblaster]\nsbtype=none\n[gus]\ngus=false\n[midi]\nmpu401=none\n"
                    "[serial]\nserial1=disabled\nserial2=disabled\n"
                    "[dos]\nxms=true\nems=true\numb=true\n[autoexec]\n");
}

} // namespace

std::vector<DosResult> RunDosBox(const fs::path& root, const std::vector<DosRun>& runs,
                                 const fs::path& readOnly, const fs::path& floppy) {
    // One batch file runs everything. DOSBox opens a redirection even when the IF before it
    // is false, so the exit code is found with GOTO: ERRORLEVEL n holds for codes >= n.
    std::string batch = "@ECHO OFF\r\n";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string n = std::to_string(i);
        batch += "CD \\" + runs[i].folder + "\r\n";
        std::string command = runs[i].command + " > C:\\VBLOG" + n + ".TXT";
        if (!runs[i].input.empty()) {
            WriteText(root / ("VBIN" + n + ".TXT"), runs[i].input);
            command += " < C:\\VBIN" + n + ".TXT";
        }
        batch += command + "\r\n";
        for (int code = kMaxExitCode; code >= 0; --code) {
            const std::string label = "R" + n + "_" + std::to_string(code);
            batch += code ? "IF ERRORLEVEL " + std::to_string(code) + " GOTO " + label + "\r\n"
                          : "GOTO " + label + "\r\n";
        }
        for (int code = kMaxExitCode; code >= 0; --code) {
            batch += ":R" + n + "_" + std::to_string(code) + "\r\n";
            batch += "ECHO " + std::to_string(code) + " > C:\\VBRC" + n + ".TXT\r\n";
            batch += "GOTO D" + n + "\r\n";
        }
        batch += ":D" + n + "\r\nC:\r\nCD \\\r\n";
    }
    batch += "EXIT\r\n";
    WriteText(root / "VBRUN.BAT", batch);
    const fs::path conf = root.parent_path() / (root.filename().string() + ".conf");
    WriteConfig(conf);

    std::string line = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 300 dosbox";
    line += " -conf " + Quote(conf.string());
    line += " -c " + Quote("mount c \"" + root.string() + "\"");
    if (!readOnly.empty())
        line += " -c " + Quote("mount d \"" + readOnly.string() + "\" -t cdrom");
    if (!floppy.empty())
        line += " -c " + Quote("imgmount a \"" + floppy.string() + "\" -t floppy");
    line += " -c c: -c " + Quote("CALL VBRUN.BAT") + " -c exit > /dev/null 2>&1";
    std::system(line.c_str());

    std::vector<DosResult> results(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string n = std::to_string(i);
        results[i].log = ReadText(root / ("VBLOG" + n + ".TXT"));
        const std::string rc = ReadText(root / ("VBRC" + n + ".TXT"));
        if (!rc.empty())
            results[i].exitCode = std::atoi(rc.c_str());
        if (std::getenv("VB_DOSBOX_ECHO"))
            std::fprintf(stderr, "--- %s (%d)\n%s", runs[i].command.c_str(), results[i].exitCode,
                         results[i].log.c_str());
        fs::remove(root / ("VBLOG" + n + ".TXT"));
        fs::remove(root / ("VBRC" + n + ".TXT"));
        fs::remove(root / ("VBIN" + n + ".TXT"));
    }
    fs::remove(root / "VBRUN.BAT");
    return results;
}

} // namespace stubtest
