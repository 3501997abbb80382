#include "unlha/HeaderWriter.h"

#include "unlha/DosClock.h"
#include "unlha/core/Crc16.h"
#include "unlha/core/SafePath.h"

#include <ctime>
#include <mutex>

namespace unlha {
namespace {

void Put16(std::string& s, std::size_t at, unsigned v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, std::size_t at, core::u32 v) {
    Put16(s, at, v & 0xFFFF);
    Put16(s, at + 2, v >> 16);
}
void Add16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

struct Extended {
    char type;
    std::string data;
};

// Extended headers in a chain: each is [type][data][size of the next one]; the size of the
// first one goes in the base header's last field. `width` is the size field's width.
std::string Chain(const std::vector<Extended>& ext, std::size_t& firstSize) {
    std::string out;
    firstSize = ext.empty() ? 0 : ext[0].data.size() + 3;
    for (std::size_t i = 0; i < ext.size(); ++i) {
        out += ext[i].type;
        out += ext[i].data;
        Add16(out, i + 1 < ext.size() ? static_cast<unsigned>(ext[i + 1].data.size() + 3) : 0);
    }
    return out;
}

// A part that the name rule leaves as it is: one part, not empty, ".", ".." or a drive.
bool SafePart(const std::string& part) {
    std::string out(part.size() + 1, '\0');
    const auto* p = reinterpret_cast<const core::u8*>(part.data());
    const auto n = static_cast<core::u32>(part.size());
    return core::MakeSafePath(nullptr, 0, p, n, false, reinterpret_cast<core::u8*>(out.data()),
                              n + 1, 0xFF) == static_cast<core::i32>(n) &&
           out.compare(0, n, part) == 0;
}

core::u32 DosTimeOf(const core::Header& h) {
    if (h.hasDosTime)
        return h.dosTime;
    return UnixToDosTime(MemberUnixTime(h));
}

} // namespace

core::u32 UnixToDosTime(core::u32 unixTime) {
    std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm tm{};
    if (!localtime_r(&t, &tm) || tm.tm_year < 80)
        return (1u << 21) | (1u << 16); // 1980-01-01
    unsigned date = ((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday;
    unsigned time = (tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2);
    return (date << 16) | time;
}

core::u32 DosToUnixTime(core::u32 dosTime) {
    // Shared by threads under a lock: a thread_local clock trips LeakSanitizer's tracer.
    static std::mutex lock;
    static DosClock clock;
    const std::lock_guard<std::mutex> hold(lock);
    return clock.ToUnix(dosTime);
}

core::u32 MemberUnixTime(const core::Header& h) {
    if (h.hasUnixTime)
        return h.unixTime;
    if (h.hasFileTime && h.fileTime >= 116444736000000000ull)
        return static_cast<core::u32>((h.fileTime - 116444736000000000ull) / 10000000ull);
    if (h.hasDosTime)
        return DosToUnixTime(h.dosTime);
    return 0;
}

std::optional<std::string> WriteHeader(const core::Header& src,
                                       const std::vector<std::string>& parts, int level) {
    if (src.packedSize > 0xFFFFFFFFull || src.originalSize > 0xFFFFFFFFull || parts.empty())
        return std::nullopt;
    for (const auto& p : parts)
        if (!SafePart(p))
            return std::nullopt;
    const bool dir = src.IsDirectory();
    std::string name, folder;
    if (level == 0) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i)
                name += '\\';
            name += parts[i];
        }
        if (dir)
            name += '\\';
    } else {
        std::size_t folderParts = dir ? parts.size() : parts.size() - 1;
        for (std::size_t i = 0; i < folderParts; ++i) {
            folder += parts[i];
            folder += '\xFF';
        }
        if (!dir && !parts.empty())
            name = parts.back();
    }
    const std::string method(reinterpret_cast<const char*>(src.methodId), 5);
    const core::u32 packed = static_cast<core::u32>(src.packedSize);
    const core::u32 original = static_cast<core::u32>(src.originalSize);

    if (level == 0 || level == 1) {
        std::vector<Extended> ext;
        std::string baseName = name;
        if (level == 1) {
            if (baseName.size() > 230) {
                ext.push_back({'\x01', baseName});
                baseName.clear();
            }
            if (!folder.empty())
                ext.push_back({'\x02', folder});
        }
        std::size_t firstSize = 0;
        std::string extra = Chain(ext, firstSize);
        std::size_t base = 22 + baseName.size() + 2 + (level == 1 ? 3 : 0);
        if (base > 257 || firstSize > 0xFFFF || packed > 0xFFFFFFFFu - extra.size())
            return std::nullopt;
        std::string h(base, '\0');
        h[0] = static_cast<char>(base - 2);
        h.replace(2, 5, method);
        Put32(h, 7, level == 1 ? packed + static_cast<core::u32>(extra.size()) : packed);
        Put32(h, 11, original);
        Put32(h, 15, DosTimeOf(src));
        h[19] = level == 1 ? '\x20' : static_cast<char>(src.attribute ? src.attribute : 0x20);
        h[20] = static_cast<char>(level);
        h[21] = static_cast<char>(baseName.size());
        h.replace(22, baseName.size(), baseName);
        Put16(h, 22 + baseName.size(), src.crc);
        if (level == 1) {
            h[24 + baseName.size()] = 'M';
            Put16(h, base - 2, static_cast<unsigned>(firstSize));
        }
        unsigned char sum = 0;
        for (std::size_t i = 2; i < base; ++i)
            sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(h[i]));
        h[1] = static_cast<char>(sum);
        return h + extra;
    }

    // Level 2: the header CRC first, then the name and the folder.
    std::vector<Extended> ext;
    ext.push_back({'\x00', std::string(2, '\0')});
    ext.push_back({'\x01', name});
    if (!folder.empty())
        ext.push_back({'\x02', folder});
    std::size_t firstSize = 0;
    std::string extra = Chain(ext, firstSize);
    std::size_t total = 26 + extra.size();
    if ((total & 0xFF) == 0)
        ++total; // a header must not start with a 0 byte
    if (total > 0xFFFF)
        return std::nullopt;
    std::string h(26, '\0');
    Put16(h, 0, static_cast<unsigned>(total));
    h.replace(2, 5, method);
    Put32(h, 7, packed);
    Put32(h, 11, original);
    Put32(h, 15, MemberUnixTime(src));
    h[19] = '\x20';
    h[20] = 2;
    Put16(h, 21, src.crc);
    h[23] = 'M';
    Put16(h, 24, static_cast<unsigned>(firstSize));
    h += extra;
    h.resize(total, '\0');
    core::u16 crc = core::Crc16Update(0, reinterpret_cast<const core::u8*>(h.data()), h.size());
    Put16(h, 27, crc); // the CRC header's data follows its type byte at 26
    return h;
}

} // namespace unlha
