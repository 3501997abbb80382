// Writes the fuzzer's seed corpus: small archives of every level and method, and raw streams.
#include "Encoders.h"
#include "Lk7Encoder.h"
#include "LzhBuilder.h"
#include "PmEncoders.h"

#include <string>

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
    return 0;
}
