// Wraps the flat DOS stub image in a 32-byte MZ header and writes it as an .EXE and as a C++
// source that defines unlha::stubs::DosStub() with the same bytes.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kLoadOffset = 0x100; // the image starts after the PSP, as in a .COM
constexpr std::size_t kSegmentSize = 0x10000;

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::size_t value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// CS=SS=0xFFF0 relative to the load segment wrap round to the PSP segment, so code, data and
// stack share one 64 KiB segment with the image at offset 0x100.
std::vector<std::uint8_t> Wrap(const std::vector<std::uint8_t>& image) {
    std::vector<std::uint8_t> exe(kHeaderSize, 0);
    exe.insert(exe.end(), image.begin(), image.end());
    const std::size_t total = exe.size();
    const std::size_t imageParas = (image.size() + 15) / 16;
    const std::size_t minAlloc = (kSegmentSize - kLoadOffset) / 16 - imageParas;
    exe[0] = 'M';
    exe[1] = 'Z';
    Put16(exe, 2, total % 512);
    Put16(exe, 4, (total + 511) / 512);
    Put16(exe, 6, 0);                // relocations
    Put16(exe, 8, kHeaderSize / 16); // header paragraphs
    Put16(exe, 10, minAlloc);        // minimum allocation
    Put16(exe, 12, minAlloc);        // maximum: no more, so that memory stays free
    Put16(exe, 14, 0xFFF0);          // SS
    Put16(exe, 16, 0xFFFE);          // SP
    Put16(exe, 18, 0);               // checksum
    Put16(exe, 20, kLoadOffset);     // IP
    Put16(exe, 22, 0xFFF0);          // CS
    Put16(exe, 24, 0x1C);            // relocation table
    Put16(exe, 26, 0);               // overlay
    return exe;
}

std::string Source(const std::vector<std::uint8_t>& exe) {
    std::ostringstream s;
    s << "// Generated from the built DOS stub; do not edit.\n"
         "#include \"unlha/stubs/StubImage.h\"\n\n"
         "namespace unlha::stubs {\nnamespace {\nconst unsigned char kDosStub[] = {";
    for (std::size_t i = 0; i < exe.size(); ++i) {
        s << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(exe[i]) << ',';
    }
    s << "\n};\n} // namespace\n\nStubImage DosStub() {\n    return {kDosStub, sizeof kDosStub};\n"
         "}\n\n} // namespace unlha::stubs\n";
    return s.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s IMAGE.BIN OUT.EXE OUT.cpp\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<std::uint8_t> image{std::istreambuf_iterator<char>(in), {}};
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    if (image.empty() || image.size() + kLoadOffset > kSegmentSize / 2) {
        std::fprintf(stderr, "%s: image of %zu bytes does not fit\n", argv[0], image.size());
        return 1;
    }
    const auto exe = Wrap(image);
    std::ofstream outExe(argv[2], std::ios::binary | std::ios::trunc);
    outExe.write(reinterpret_cast<const char*>(exe.data()),
                 static_cast<std::streamsize>(exe.size()));
    std::ofstream outCpp(argv[3], std::ios::trunc);
    outCpp << Source(exe);
    if (!outExe || !outCpp) {
        std::fprintf(stderr, "%s: cannot write the output\n", argv[0]);
        return 1;
    }
    return 0;
}
