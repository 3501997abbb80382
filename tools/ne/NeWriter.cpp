// Wraps a flat 16-bit image into a Windows NE executable. The image (from g++ -m16) starts with
// 16 bytes for the instance data, then the far pointers to patch and a layout block:
//   "VB16", slots offset, slot count, entry, image end, zeroed-data end, stack size,
//   file size (u32, written here), then module (1 KERNEL, 2 USER) and ordinal per slot.
// The NE maps the image as code segment 1 (with the import fix-ups) and as the automatic data
// segment 2, so code and data keep the same offsets. The module name "VBSFX16" sits in a
// resident-name table of 12 bytes, room enough for any name of up to 8 characters.
//
// NeWriter <image.bin> <out.exe>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr unsigned kAlignShift = 4;
constexpr unsigned kNeOffset = 0x80;
// The resident-name table holds only the module name, with room for one of 8 characters:
// the library writes each self-extractor's own name there (unlha/NeModuleName.cpp).
constexpr unsigned kResidentTableSize = 1 + 8 + 2 + 1;

void Put16(Bytes& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void Set16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
    Set16(b, at, v & 0xFFFF);
    Set16(b, at + 2, v >> 16);
}
unsigned Get16(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
void PutName(Bytes& b, const char* s) {
    b.push_back(static_cast<std::uint8_t>(std::strlen(s)));
    b.insert(b.end(), s, s + std::strlen(s));
}
void Align(Bytes& b) {
    while (b.size() % (1u << kAlignShift))
        b.push_back(0);
}

struct Layout {
    std::size_t block;
    unsigned slots, slotCount, entry, imageEnd, bssEnd, stack;
    std::vector<std::pair<unsigned, unsigned>> imports;
};

bool ReadLayout(const Bytes& image, Layout& l) {
    for (l.block = 16; l.block + 24 <= image.size() && l.block < 256; ++l.block)
        if (std::memcmp(&image[l.block], "VB16", 4) == 0)
            break;
    if (l.block + 24 > image.size() || l.block >= 256)
        return false;
    l.slots = Get16(image, l.block + 4);
    l.slotCount = Get16(image, l.block + 6);
    l.entry = Get16(image, l.block + 8);
    l.imageEnd = Get16(image, l.block + 10);
    l.bssEnd = Get16(image, l.block + 12);
    l.stack = Get16(image, l.block + 14);
    if (l.imageEnd != image.size() || l.bssEnd < l.imageEnd ||
        l.block + 20 + 4 * l.slotCount > image.size())
        return false;
    for (unsigned i = 0; i < l.slotCount; ++i)
        l.imports.push_back(
            {Get16(image, l.block + 20 + 4 * i), Get16(image, l.block + 22 + 4 * i)});
    return true;
}

// A DOS program that says the program needs Windows.
Bytes MzStub() {
    static const char kMessage[] = "This program requires Microsoft Windows.\r\n$";
    Bytes code = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09,
                  0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
    code.insert(code.end(), kMessage, kMessage + sizeof kMessage - 1);
    Bytes mz(0x40, 0);
    mz[0] = 'M';
    mz[1] = 'Z';
    const unsigned total = 0x40 + code.size();
    Set16(mz, 2, total % 512);
    Set16(mz, 4, (total + 511) / 512);
    Set16(mz, 8, 4);     // header paragraphs
    Set16(mz, 10, 0x10); // minimum extra paragraphs
    Set16(mz, 12, 0xFFFF);
    Set16(mz, 16, 0xB8); // SP
    Set16(mz, 24, 0x40); // relocation table offset: marks a new-style header
    Set32(mz, 0x3C, kNeOffset);
    mz.insert(mz.end(), code.begin(), code.end());
    mz.resize(kNeOffset, 0);
    return mz;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: NeWriter image.bin out.exe\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    Bytes image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Layout l;
    if (!ReadLayout(image, l)) {
        std::fprintf(stderr, "NeWriter: %s has no valid layout block\n", argv[1]);
        return 1;
    }
    if (l.bssEnd + l.stack > 0xFFF0) {
        std::fprintf(stderr, "NeWriter: data segment too large\n");
        return 1;
    }

    // Resident and imported names, module references, entry table, non-resident names.
    Bytes resident, imported, modref, entry, nonresident;
    PutName(resident, "VBSFX16");
    Put16(resident, 0);
    resident.resize(kResidentTableSize, 0);
    imported.push_back(0);
    Put16(modref, imported.size());
    PutName(imported, "KERNEL");
    Put16(modref, imported.size());
    PutName(imported, "USER");
    entry.push_back(0);
    PutName(nonresident, "Vellumbox self-extractor");
    Put16(nonresident, 0);
    nonresident.push_back(0);

    const unsigned segTable = 0x40;
    const unsigned resTable = segTable + 2 * 8;
    const unsigned resName = resTable; // no resources
    const unsigned modRef = resName + resident.size();
    const unsigned impNames = modRef + modref.size();
    const unsigned entTable = impNames + imported.size();
    const unsigned nonResFile = kNeOffset + entTable + entry.size();
    std::size_t segmentFile = nonResFile + nonresident.size();
    segmentFile = (segmentFile + (1u << kAlignShift) - 1) & ~((1u << kAlignShift) - 1);

    // Relocation records of the code segment: one far address per slot, imported by ordinal.
    Bytes relocs;
    Put16(relocs, l.slotCount);
    for (unsigned i = 0; i < l.slotCount; ++i) {
        relocs.push_back(3); // 16:16 far pointer
        relocs.push_back(1); // import by ordinal
        Put16(relocs, l.slots + 4 * i);
        Put16(relocs, l.imports[i].first);
        Put16(relocs, l.imports[i].second);
    }
    const std::uint32_t fileSize = segmentFile + image.size() + relocs.size();
    Set32(image, l.block + 16, fileSize);

    Bytes ne;
    ne.push_back('N');
    ne.push_back('E');
    ne.push_back(5);
    ne.push_back(10);
    Put16(ne, entTable);
    Put16(ne, entry.size());
    Put32(ne, 0);
    Put16(ne, 0x0302); // per-instance data, Windows API
    Put16(ne, 2);      // automatic data segment
    Put16(ne, 0);      // local heap
    Put16(ne, l.stack);
    Put16(ne, l.entry);
    Put16(ne, 1); // CS:IP
    Put16(ne, 0);
    Put16(ne, 2); // SS:SP, SP at the top of the data
    Put16(ne, 2); // segments
    Put16(ne, 2); // module references
    Put16(ne, nonresident.size());
    Put16(ne, segTable);
    Put16(ne, resTable);
    Put16(ne, resName);
    Put16(ne, modRef);
    Put16(ne, impNames);
    Put32(ne, nonResFile);
    Put16(ne, 0); // movable entries
    Put16(ne, kAlignShift);
    Put16(ne, 0);    // resource segments
    ne.push_back(2); // Windows
    ne.push_back(0);
    Put16(ne, 0);
    Put16(ne, 0);
    Put16(ne, 0);
    Put16(ne, 0x030A); // Windows 3.10
    // segment table: code (moveable, preload, relocations), then data (moveable, preload)
    const unsigned sector = segmentFile >> kAlignShift;
    Put16(ne, sector);
    Put16(ne, image.size());
    Put16(ne, 0x0150);
    Put16(ne, image.size());
    Put16(ne, sector);
    Put16(ne, image.size());
    Put16(ne, 0x0051);
    Put16(ne, l.bssEnd);
    ne.insert(ne.end(), resident.begin(), resident.end());
    ne.insert(ne.end(), modref.begin(), modref.end());
    ne.insert(ne.end(), imported.begin(), imported.end());
    ne.insert(ne.end(), entry.begin(), entry.end());

    Bytes out = MzStub();
    out.insert(out.end(), ne.begin(), ne.end());
    out.insert(out.end(), nonresident.begin(), nonresident.end());
    Align(out);
    if (out.size() != segmentFile) {
        std::fprintf(stderr, "NeWriter: internal layout error\n");
        return 1;
    }
    out.insert(out.end(), image.begin(), image.end());
    out.insert(out.end(), relocs.begin(), relocs.end());
    std::ofstream(argv[2], std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return 0;
}
