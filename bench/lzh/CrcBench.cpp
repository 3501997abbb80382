// CRC-16 speed of the core in memory: prints GB/s over 256 MiB (a 1 MiB buffer, 256 times).
#include "unlha/core/Crc16.h"

#include <chrono>
#include <cstdio>
#include <vector>

int main() {
    std::vector<unsigned char> data(1 << 20);
    unsigned x = 12345;
    for (auto& b : data) {
        x = x * 1103515245u + 12345u;
        b = static_cast<unsigned char>(x >> 24);
    }
    unlha::core::u16 crc = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 256; ++i)
        crc = unlha::core::Crc16Update(crc, data.data(), data.size());
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.3f GB/s crc %04x\n", 256.0 * data.size() / took.count() / 1e9, crc);
}
