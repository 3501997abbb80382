#include "CodeLengths.h"

#include <algorithm>
#include <queue>

namespace lzhtest {

std::vector<int> LimitedLengths(const std::vector<std::uint64_t>& counts, int limit) {
    const std::size_t n = counts.size();
    for (int shift = 0;; ++shift) {
        using Node = std::pair<std::uint64_t, int>;
        std::priority_queue<Node, std::vector<Node>, std::greater<Node>> open;
        std::vector<int> parent;
        std::vector<int> leaf(n, -1);
        for (std::size_t s = 0; s < n; ++s) {
            if (counts[s]) {
                leaf[s] = static_cast<int>(parent.size());
                open.push({std::max<std::uint64_t>(1, counts[s] >> shift), leaf[s]});
                parent.push_back(-1);
            }
        }
        std::vector<int> len(n, 0);
        if (open.size() < 2)
            return len;
        while (open.size() > 1) {
            Node a = open.top();
            open.pop();
            Node b = open.top();
            open.pop();
            const int id = static_cast<int>(parent.size());
            parent.push_back(-1);
            parent[static_cast<std::size_t>(a.second)] = id;
            parent[static_cast<std::size_t>(b.second)] = id;
            open.push({a.first + b.first, id});
        }
        int longest = 0;
        for (std::size_t s = 0; s < n; ++s) {
            if (leaf[s] < 0)
                continue;
            for (int p = parent[static_cast<std::size_t>(leaf[s])]; p >= 0;
                 p = parent[static_cast<std::size_t>(p)])
                ++len[s];
            longest = std::max(longest, len[s]);
        }
        if (longest <= limit)
            return len;
    }
}

std::vector<int> FlatLengths(int n) {
    int k = 1;
    while ((1 << k) < n)
        ++k;
    const int shorter = (1 << k) - n;
    std::vector<int> len(static_cast<std::size_t>(n), k);
    for (int i = 0; i < shorter; ++i)
        len[static_cast<std::size_t>(i)] = k - 1;
    return len;
}

std::vector<std::uint32_t> CanonicalCodes(const std::vector<int>& lengths) {
    std::vector<std::uint32_t> code(lengths.size());
    std::uint32_t c = 0;
    for (int l = 1; l <= 32; ++l) {
        for (std::size_t s = 0; s < lengths.size(); ++s)
            if (lengths[s] == l)
                code[s] = c++;
        c <<= 1;
    }
    return code;
}

} // namespace lzhtest
