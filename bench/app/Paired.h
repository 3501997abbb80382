#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vellum::bench {

// Seconds of each timed pair, ours and the peer's, taken in turn (A B A B ...).
struct Pairs {
    std::vector<double> ours, peer;
};

// Runs `warmups` untimed pairs, then `count` pairs. Each side returns the seconds it measured.
Pairs Interleave(int warmups, int count, const std::function<double()>& ours,
                 const std::function<double()>& peer);

// One table row on stdout: ROW, figure, ours, peer, ratio (ours / peer per pair), target; each
// as the median with the min-max spread. Also a readable line on stderr.
void PrintRow(const std::string& figure, const Pairs& pairs, const std::string& target);

// Ends the bench with a message when what it times did not run as it should.
[[noreturn]] void Fail(const std::string& why);

int EnvInt(const char* name, int fallback);

} // namespace vellum::bench
