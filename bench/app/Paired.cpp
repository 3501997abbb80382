#include "Paired.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vellum::bench {
namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Spread(const std::vector<double>& v, const char* format) {
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    char text[96];
    std::string f = std::string(format) + " (" + format + "-" + format + ")";
    std::snprintf(text, sizeof text, f.c_str(), Median(v), *lo, *hi);
    return text;
}

} // namespace

Pairs Interleave(int warmups, int count, const std::function<double()>& ours,
                 const std::function<double()>& peer) {
    for (int i = 0; i < warmups; ++i) {
        ours();
        peer();
    }
    Pairs p;
    for (int i = 0; i < count; ++i) {
        p.ours.push_back(ours());
        p.peer.push_back(peer());
    }
    return p;
}

void PrintRow(const std::string& figure, const Pairs& pairs, const std::string& target) {
    if (pairs.ours.empty() || pairs.ours.size() != pairs.peer.size())
        Fail(figure + ": no pairs measured");
    std::vector<double> ratio;
    for (size_t i = 0; i < pairs.ours.size(); ++i)
        ratio.push_back(pairs.ours[i] / pairs.peer[i]);
    const std::string ours = Spread(pairs.ours, "%.4f") + " s";
    const std::string peer = Spread(pairs.peer, "%.4f") + " s";
    const std::string r = Spread(ratio, "%.2f") + "x";
    std::printf("ROW\t%s\t%s\t%s\t%s\t%s\n", figure.c_str(), ours.c_str(), peer.c_str(), r.c_str(),
                target.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "%s: ours %s, peer %s, ratio %s over %zu pairs (target %s)\n",
                 figure.c_str(), ours.c_str(), peer.c_str(), r.c_str(), ratio.size(),
                 target.c_str());
}

void Fail(const std::string& why) {
    std::fprintf(stderr, "app_bench: %s\n", why.c_str());
    std::exit(1);
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

} // namespace vellum::bench
