// Writes one-member archives of a file in the methods of other tools, made by the test-only
// encoders: pm1.pma and pm2.pma (PMarc) and lk7.lzh (LHARK's stream under "-lk7-").
// usage: make_other_archives FILE OUTDIR
#include "Lk7Encoder.h"
#include "LzhBuilder.h"
#include "PmEncoders.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const std::string data = lzhtest::ReadFile(argv[1]), dir = argv[2];
    struct Out {
        const char* file;
        const char* method;
        int level;
    };
    for (const Out& o :
         {Out{"pm1.pma", "-pm1-", 0}, Out{"pm2.pma", "-pm2-", 0}, Out{"lk7.lzh", "-lk7-", 2}}) {
        lzhtest::MemberSpec m = lzhtest::Stored("DATA.BIN", data, o.level);
        m.method = o.method;
        m.packed = o.method[1] == 'l'   ? lzhtest::EncodeLk7(data)
                   : o.method[3] == '1' ? lzhtest::EncodePm1(data)
                                        : lzhtest::EncodePm2(data);
        lzhtest::WriteFile(dir + "/" + o.file, lzhtest::Archive({m}));
        std::fprintf(stderr, "%s: %zu bytes from %zu\n", o.file, m.packed.size(), data.size());
    }
    return 0;
}
