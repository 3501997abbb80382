#include "LzhFixture.h"
#include "support/Shell.h"

#include "support/TestHome.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace stubtest {
namespace fs = std::filesystem;

fs::path BuildDir() {
    const char* dir = std::getenv("VB_BUILD_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

fs::path StubPath() {
    return BuildDir() / "stubs" / "DOSSFX.EXE";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Text(std::size_t size, unsigned seed) {
    static const char* const words[] = {"archive", "segment", "window", "huffman", "header",
                                        "member",  "folder",  "stub",   "dos",     "lzh"};
    std::mt19937 random(seed);
    std::string out;
    while (out.size() < size) {
        out += words[random() % 10];
        out += std::to_string(random() % 1000);
        out += random() % 8 ? ' ' : '\n';
    }
    out.resize(size);
    return out;
}

std::string Noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string out(size, '\0');
    for (char& c : out)
        c = static_cast<char>(random() & 0xFF);
    return out;
}

std::string Shell(const std::string& command, int* status) {
    vbtest::ShellResult r = vbtest::RunShell(command);
    if (status)
        *status = r.status;
    return r.out;
}

std::string Jlha(const fs::path& dir, int level, int method,
                 const std::vector<std::string>& items) {
    const fs::path archive = dir / "vbjlha.lzh";
    fs::remove(archive);
    std::string command = "cd '" + dir.string() + "' && jlha c" + std::to_string(level) + "yo" +
                          std::to_string(method) + "q vbjlha.lzh";
    for (const auto& item : items)
        command += " '" + item + "'";
    Shell(command + " > /dev/null 2>&1");
    std::string bytes = ReadFile(archive);
    fs::remove(archive);
    return bytes;
}

std::string Level0Member(const std::string& name, const std::string& data,
                         const std::string& method, const std::string* packed) {
    const std::string& stored = packed ? *packed : data;
    std::uint16_t crc = 0;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    auto le = [](std::uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    std::string base = method.substr(0, 5);
    base += le(static_cast<std::uint32_t>(stored.size()), 4);
    base += le(static_cast<std::uint32_t>(data.size()), 4);
    base += le(0x5A6B4C21, 4); // 2025-03-11 09:33:02
    base += '\x20';            // attribute
    base += '\x00';            // level
    base += static_cast<char>(name.size());
    base += name;
    base += le(crc, 2);
    unsigned sum = 0;
    for (unsigned char c : base)
        sum += c;
    std::string header;
    header += static_cast<char>(base.size());
    header += static_cast<char>(sum & 0xFF);
    return header + base + stored;
}

std::string Lz5Literals(const std::string& data) {
    std::string out;
    for (std::size_t i = 0; i < data.size(); i += 8)
        out += '\xFF' + data.substr(i, 8); // eight flag bits: all literals
    return out;
}

void WriteSelfExtractor(const fs::path& path, const std::string& archive) {
    WriteFile(path, ReadFile(StubPath()) + archive);
}

std::vector<std::string> FilesBelow(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file())
            out.push_back(fs::relative(entry.path(), dir).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void WriteBlankFloppy(const fs::path& path) {
    // 160 KiB: 512-byte sectors, 1 per cluster, 1 reserved, 2 FATs of 1 sector,
    // 64 root entries (4 sectors), 320 sectors, media FEh, 8 per track, 1 head.
    std::string image(320 * 512, '\0');
    const unsigned char boot[] = {0xEB, 0x3C, 0x90, 'V',  'B',  'T',  'E',  'S',  'T',  ' ',
                                  ' ',  0x00, 0x02, 0x01, 0x01, 0x00, 0x02, 0x40, 0x00, 0x40,
                                  0x01, 0xFE, 0x01, 0x00, 0x08, 0x00, 0x01, 0x00};
    std::copy(std::begin(boot), std::end(boot), image.begin());
    image[510] = '\x55';
    image[511] = '\xAA';
    for (int fat = 0; fat < 2; ++fat) {
        const std::size_t at = 512 * (1 + fat);
        image[at] = '\xFE';
        image[at + 1] = '\xFF';
        image[at + 2] = '\xFF';
    }
    WriteFile(path, image);
}

fs::path FreshDir(const std::string& name) {
    const fs::path dir = vbtest::ProcessRoot() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace stubtest
