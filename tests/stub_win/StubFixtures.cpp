#include "StubFixtures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "WineSession.h"

namespace vbtest {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

Tree SampleTree(bool japanese) {
    std::string noise;
    unsigned x = 12345;
    for (int i = 0; i < 70000; ++i) {
        x = x * 1103515245u + 12345u;
        noise += static_cast<char>(x >> 23);
    }
    std::string text;
    for (int i = 0; i < 4000; ++i)
        text += "line " + std::to_string(i * 7 % 1000) + " of the sample text\r\n";
    Tree t{
        {"README.TXT", "A small text.\r\n"},
        {"DATA.BIN", noise},
        {"DOCS/LONG.TXT", text},
        {"DOCS/SUB/EMPTY.DAT", ""},
        {"DOCS/SUB/RUN.TXT", std::string(100000, 'a') + text.substr(0, 5000)},
    };
    if (japanese)
        t["日本語フォルダ/表示.txt"] = "\x95\x5c in CP932, in a Japanese name\r\n";
    return t;
}

void WriteTree(const fs::path& root, const Tree& tree) {
    for (const auto& [name, bytes] : tree)
        WriteBytes(root / fs::path(name), bytes);
}

Tree ReadTree(const fs::path& root, const std::vector<std::string>& ignore) {
    Tree t;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file())
            continue;
        std::string rel = e.path().lexically_relative(root).generic_string();
        bool skip = false;
        for (const std::string& i : ignore)
            skip |= rel == i;
        if (!skip)
            t[rel] = ReadBytes(e.path());
    }
    return t;
}

std::string JlhaArchive(const fs::path& root, int level, int method) {
    fs::path out = root.parent_path() / (root.filename().string() + ".lzh");
    fs::remove(out);
    std::string cmd = "cd " + Quote(root.string()) + " && jlha c" + std::to_string(level) + "yo" +
                      std::to_string(method) + "q " + Quote(out.string());
    for (const auto& e : fs::directory_iterator(root))
        cmd += " " + Quote(e.path().filename().string());
    std::string log;
    EXPECT_EQ(Shell(cmd, &log), 0) << log;
    return ReadBytes(out);
}

namespace {

unsigned Crc16(const std::string& s) {
    unsigned crc = 0;
    for (unsigned char c : s) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

void Put(std::string& s, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

std::string StoredArchive(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string out;
    for (const auto& [name, data] : members) {
        std::string h = "-lh0-";
        Put(h, data.size(), 4);
        Put(h, data.size(), 4);
        Put(h, 0x5A210000u, 4); // 2025-01-01 00:00
        h += '\x20';
        h += '\0';
        h += static_cast<char>(name.size());
        h += name;
        Put(h, Crc16(data), 2);
        unsigned sum = 0;
        for (unsigned char c : h)
            sum += c;
        out += static_cast<char>(h.size());
        out += static_cast<char>(sum & 0xFF);
        out += h + data;
    }
    return out + '\0';
}

std::string ImageBytes(unlha::stubs::StubImage image) {
    return std::string(reinterpret_cast<const char*>(image.data), image.size);
}

} // namespace vbtest
