// Writes the fuzzer's seed corpus: small archives of every level and method, and raw streams.
#include "Encoders.h"
#include "Lk7Encoder.h"
#include "LzhBuilder.h"
#include "PmEncoders.h"

#include <string>
#include <vector>

namespace {

// Literals, then matches, taken Fibonacci numbers of times: the Huffman codes get as long as
// a table allows (16 bits). Matches use every position code up to `positionCodes`, the
// rarest the farthest, each only once that many bytes are out.
std::vector<lzhtest::LhCode> LongCodes(int positionCodes) {
    std::size_t size = 0;
    std::vector<unsigned> fib = {1, 1};
    while (fib.size() < 18)
        fib.push_back(fib[fib.size() - 1] + fib[fib.size() - 2]);
    std::vector<lzhtest::LhCode> codes;
    std::vector<unsigned> left(fib.begin(), fib.end());
    for (bool any = true; any;) {
        any = false;
        for (int i = 0; i < 18; ++i)
            if (left[i]) {
                --left[i];
                codes.push_back({'A' + i, 0, 0});
                ++size;
                any = true;
            }
    }
    left.assign(fib.rbegin() + (18 - positionCodes), fib.rend());
    for (bool any = true; any;) {
        any = false;
        for (int c = 0; c < positionCodes; ++c) {
            const unsigned distance = c == 0 ? 1 : 1 + (1u << (c - 1));
            if (!left[c] || distance > size)
                continue;
            --left[c];
            const int length = 3 + static_cast<int>(codes.size() % 29);
            codes.push_back({0, length, distance});
            size += length;
            any = true;
        }
        for (unsigned l : left)
            any = any || l;
    }
    return codes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const std::string dir = argv[1];
    const std::string text = lzhtest::MixedData(3000, 5) + std::string(200, 'a');
    struct M {
        const char* id;
        std::string packed;
        int selector; // byte 0 for a raw stream of this method
    };
    const M methods[] = {
        {"-lh0-", text, 1},
        {"-lh1-", lzhtest::EncodeLh1(text), 3},
        {"-lh4-", lzhtest::EncodeStaticHuffman(text, 12, 14, 4), 5},
        {"-lh5-", lzhtest::EncodeStaticHuffman(text, 13, 14, 4, 500), 7},
        {"-lh6-", lzhtest::EncodeStaticHuffman(text, 15, 16, 5), 9},
        {"-lh7-", lzhtest::EncodeStaticHuffman(text, 16, 17, 5), 11},
        {"-lzs-", lzhtest::EncodeLzs(text), 13},
        {"-lz5-", lzhtest::EncodeLz5(text), 17},
        {"-pm2-", lzhtest::EncodePm2(text), 23},
        {"-pm1-", lzhtest::EncodePm1(text), 25},
        {"-lk7-", lzhtest::EncodeLk7(text, 400), 27},
    };
    int n = 0;
    for (const M& m : methods) {
        for (int level = 0; level <= 3; ++level) {
            auto member = lzhtest::Stored("dir\\file.txt", text, level);
            member.method = m.id;
            member.packed = m.packed;
            if (level >= 2)
                member.directory = "a\xFF"
                                   "b\xFF";
            std::string file = std::string(1, level == 3 ? '\x02' : '\x00') + "MZ" +
                               std::string(40, '\x90') + lzhtest::Archive({member});
            lzhtest::WriteFile(dir + "/seed" + std::to_string(n++), file);
        }
        std::string raw(1, static_cast<char>(m.selector));
        raw += static_cast<char>(text.size() & 0xFF);
        raw += static_cast<char>(text.size() >> 8);
        lzhtest::WriteFile(dir + "/seed" + std::to_string(n++), raw + m.packed);
    }
    // The decoders' rare paths: an -lh1- member of more than 32 K symbols (its tree is
    // rebuilt), and -lh5- to -lh7- with 16-bit codes.
    std::string noise(33000, '\0');
    std::uint32_t r = 1;
    for (char& c : noise)
        c = static_cast<char>((r = r * 1103515245u + 12345u) >> 24);
    std::vector<lzhtest::MemberSpec> rare;
    auto lh1 = lzhtest::Stored("noise.bin", noise, 1);
    lh1.method = "-lh1-";
    lh1.packed = lzhtest::EncodeLh1(noise);
    rare.push_back(lh1);
    const struct {
        const char* id;
        int positionCodes, positionBits;
    } lh[] = {{"-lh5-", 14, 4}, {"-lh6-", 16, 5}, {"-lh7-", 17, 5}};
    for (const auto& m : lh) {
        const auto codes = LongCodes(m.positionCodes);
        auto member = lzhtest::Stored("long.bin", "", 2);
        member.method = m.id;
        member.packed = lzhtest::EncodeStaticHuffmanCodes(codes, m.positionCodes, m.positionBits,
                                                          static_cast<int>(codes.size()));
        std::string data;
        for (const auto& c : codes)
            if (c.length == 0)
                data += static_cast<char>(c.literal);
            else
                for (int k = 0; k < c.length; ++k)
                    data += data[data.size() - c.distance];
        member.originalSize = data.size();
        member.crc = lzhtest::Crc16(data);
        rare.push_back(member);
    }
    for (const auto& m : rare)
        lzhtest::WriteFile(dir + "/seed" + std::to_string(n++),
                           std::string(1, '\0') + lzhtest::Archive({m}));
    return 0;
}
