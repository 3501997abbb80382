#include "CoreTestSupport.h"
#include "LzhBuilder.h"

#include <gtest/gtest.h>
#include <vector>

using namespace unlha::core;

namespace {

// Counts what the finder reads: calls and bytes asked for.
struct CountingSource {
    coretest::MemorySource memory;
    u64 calls = 0, bytes = 0;
    Source Get() { return {this, &ReadAt}; }
    static i32 ReadAt(void* self, fsize offset, u8* buf, u32 count) {
        auto* s = static_cast<CountingSource*>(self);
        ++s->calls;
        s->bytes += count;
        return coretest::MemorySource::ReadAt(&s->memory, offset, buf, count);
    }
};

struct Work {
    u64 calls, bytes;
};

// FindArchive, or LocateArchive with `whole`.
Work Search(const std::string& file, bool whole = false) {
    CountingSource src{{file}};
    std::vector<u8> buffer(65536);
    Header h;
    fsize at = 0;
    if (whole)
        LocateArchive(src.Get(), file.size(), buffer.data(), buffer.size(), at, h);
    else
        FindArchive(src.Get(), 0, file.size(), file.size(), buffer.data(), buffer.size(), at, h);
    return {src.calls, src.bytes};
}

void Put16(std::string& s, std::size_t at, unsigned v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}

// Level-2 headers every 32 bytes, each claiming a header that runs to the end of the file,
// with an extended header of unknown type spanning it: every one reads cleanly to its end
// and is then refused for data that lies past the file.
std::string LongHeaderFlood(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t at = 0; at + 32 <= size; at += 32) {
        unsigned total = static_cast<unsigned>(size - at);
        Put16(s, at, total);
        s.replace(at + 2, 5, "-lh5-");
        for (int i = 7; i < 11; ++i)
            s[at + i] = '\xFF'; // packed size: far past the end
        s[at + 19] = 0x20;
        s[at + 20] = 2;
        s[at + 23] = 'U';
        Put16(s, at + 24, total - 26);
        s[at + 26] = 0x3F;
    }
    return s;
}

// Level-0 headers with good checksums every 40 bytes, each one's data running past the end.
std::string ChecksummedFlood(std::size_t size) {
    auto m = lzhtest::Stored("n", "", 0);
    std::string unit = lzhtest::Member(m);
    for (int i = 7; i < 11; ++i)
        unit[i] = '\xFF';
    unsigned char sum = 0;
    for (std::size_t i = 2; i < unit.size(); ++i)
        sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(unit[i]));
    unit[1] = static_cast<char>(sum);
    unit.resize(40, 'z');
    std::string s;
    while (s.size() + unit.size() <= size)
        s += unit;
    s.resize(size, 'z');
    return s;
}

// After a stub, small members whose chain never reaches the end of the file (the last one is
// cut short): each member is a candidate whose chain falls short.
std::string MembersCutShort(std::size_t size) {
    std::string s = "MZ";
    const std::string unit = lzhtest::Member(lzhtest::Stored("m", "1234567", 1));
    while (s.size() + unit.size() < size)
        s += unit;
    s += unit.substr(0, size - s.size());
    return s;
}

std::string Repeated(const std::string& unit, std::size_t size) {
    std::string s;
    while (s.size() < size)
        s += unit;
    s.resize(size);
    return s;
}

} // namespace

// Twice the bytes is at most twice the work, whatever the bytes hold.
TEST(FinderWork, LinearInTheFileSize) {
    const struct {
        const char* what;
        std::string (*make)(std::size_t);
    } cases[] = {
        {"00 'x' '-' 'a'", [](std::size_t n) { return Repeated(std::string("\0x-a", 4), n); }},
        {"method ids", [](std::size_t n) { return Repeated("-lh5--lhd-", n); }},
        {"long level-2 headers", LongHeaderFlood},
        {"checksummed level-0 headers", ChecksummedFlood},
        {"members cut short", MembersCutShort},
    };
    for (const auto& c : cases) {
        for (bool whole : {false, true}) {
            for (std::size_t n : {std::size_t(16384), std::size_t(262144)}) {
                SCOPED_TRACE(std::string(c.what) + (whole ? ", whole file" : "") + " at " +
                             std::to_string(n));
                Work once = Search(c.make(n), whole), twice = Search(c.make(2 * n), whole);
                EXPECT_LE(twice.bytes, 2 * once.bytes + 65536);
                EXPECT_LE(twice.calls, 2 * once.calls + 4);
            }
        }
    }
}

// Bytes that look like headers by the dozen cost no more reads than noise: the file is read
// in blocks and candidates are judged in the buffer.
TEST(FinderWork, HeaderLikeBytesCostNoMoreReadsThanNoise) {
    const std::size_t n = 1 << 20;
    std::string noise = lzhtest::MixedData(n, 5);
    Work base = Search(noise);
    for (const std::string& unit : {std::string("\0x-a", 4), std::string("-lh5--lhd-")}) {
        Work w = Search(Repeated(unit, n));
        EXPECT_LE(w.calls, base.calls + 2) << unit;
        EXPECT_LE(w.bytes, base.bytes + 65536) << unit;
    }
}
