#include "unlha/cli/Progress.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace unlha::cli {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kInterval = std::chrono::milliseconds(100);

bool shown = false;

std::string Bytes(double n) {
    const char* units[] = {"B", "KB", "MB", "GB", "TB"};
    int u = 0;
    while (n >= 1024 && u < 4) {
        n /= 1024;
        ++u;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, u ? "%.1f %s" : "%.0f %s", n, units[u]);
    return buf;
}

} // namespace

Progress::Progress(bool quiet, Unit unit, std::uint64_t total)
    : enabled_(Wanted(quiet)), unit_(unit), total_(total), start_(Clock::now()), last_(start_) {}

bool Progress::Wanted(bool quiet) {
    return !quiet && ::isatty(STDERR_FILENO) == 1;
}

Progress::~Progress() {
    ClearLine();
}

void Progress::Set(std::uint64_t done) {
    done_ = done;
    if (!enabled_)
        return;
    auto now = Clock::now();
    if (now - last_ >= kInterval)
        Draw(now);
}

void Progress::Draw(Clock::time_point now) {
    last_ = now;
    double seconds = std::chrono::duration<double>(now - start_).count();
    double rate = seconds > 0 ? double(done_) / seconds : 0;
    char line[160];
    if (unit_ == Unit::Archives)
        std::snprintf(line, sizeof line, "%llu of %llu archives, %.0f/s",
                      static_cast<unsigned long long>(done_),
                      static_cast<unsigned long long>(total_), rate);
    else if (total_ == 0) // not known: standard input
        std::snprintf(line, sizeof line, "%s, %s/s", Bytes(double(done_)).c_str(),
                      Bytes(rate).c_str());
    else
        std::snprintf(line, sizeof line, "%s of %s, %s/s", Bytes(double(done_)).c_str(),
                      Bytes(double(total_)).c_str(), Bytes(rate).c_str());
    std::fprintf(stderr, "\r%s\033[K", line);
    std::fflush(stderr);
    shown = true;
}

void Progress::ClearLine() {
    if (!shown)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    shown = false;
}

} // namespace unlha::cli
