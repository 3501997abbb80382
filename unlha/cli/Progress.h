#pragma once

#include <chrono>
#include <cstdint>

namespace unlha::cli {

// One progress line on stderr, redrawn in place at most ten times a second: done of total
// and the rate. Only when stderr is a terminal and the user did not ask for quiet.
class Progress {
public:
    enum class Unit { Archives, Bytes };

    Progress(bool quiet, Unit unit, std::uint64_t total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void Add(std::uint64_t amount) { Set(done_ + amount); }
    void Set(std::uint64_t done);

    // Whether a progress line would show: stderr is a terminal and not quiet.
    static bool Wanted(bool quiet);
    // Removes a line that is showing, so that a message starts on a clean line.
    static void ClearLine();

private:
    void Draw(std::chrono::steady_clock::time_point now);

    bool enabled_;
    Unit unit_;
    std::uint64_t total_;
    std::uint64_t done_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_;
};

} // namespace unlha::cli
