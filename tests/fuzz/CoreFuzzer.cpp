// libFuzzer target over the LZH core: the header reader and both finders on whole files, and
// every decoder on raw streams. Byte 0 chooses: even = a file to walk (bit 1: small windows,
// bit 2: located as a reader meets a whole file), odd = a raw stream of the method
// (byte 0 >> 1) with the original size from bytes 1-2.
#include "unlha/core/Lzh.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace unlha::core;

namespace {

struct Memory {
    const u8* data;
    std::size_t size;
    static i32 ReadAt(void* self, u64 offset, u8* buf, u32 count) {
        auto* m = static_cast<Memory*>(self);
        if (offset >= m->size)
            return 0;
        std::size_t n = m->size - offset;
        if (n > count)
            n = count;
        std::memcpy(buf, m->data + offset, n);
        return static_cast<i32>(n);
    }
};

constexpr Method kMethods[] = {Method::Lh0, Method::Lh1, Method::Lh4, Method::Lh5, Method::Lh6,
                               Method::Lh7, Method::Lzs, Method::Lz4, Method::Lz5, Method::Pm0,
                               Method::Lhd, Method::Pm2, Method::Pm1, Method::Lk7};

struct State {
    std::vector<u8> window = std::vector<u8>(65536);
    std::vector<u8> buffer = std::vector<u8>(300);
    DecoderTables tables;
    Header header;
};

void WalkFile(State& st, const u8* data, std::size_t size, bool smallWindow, bool locate) {
    Memory mem{data, size};
    Source src{&mem, &Memory::ReadAt};
    u64 at = 0;
    Status found = locate ? LocateArchive(src, size, st.buffer.data(), 300, at, st.header)
                          : FindArchive(src, 0, size, size, st.buffer.data(), 300, at, st.header);
    if (found != Status::Ok)
        return;
    for (int members = 0; members < 64; ++members) {
        if (ReadHeader(src, at, st.header) != Status::Ok)
            return;
        u8 path[2 * Header::kNameMax + 2];
        MakeSafePath(st.header, path, sizeof path, '/');
        u32 size = smallWindow ? MethodWindowSize(st.header.method) : 65536;
        if (size == 0)
            size = 4096;
        PlainWindow w(st.window.data(), size, Sink{nullptr, nullptr});
        ExtractMember(st.header, src, st.buffer.data(), smallWindow ? 64 : 300, st.tables, w);
        if (st.header.nextOffset <= at)
            return;
        at = st.header.nextOffset;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static State* st = new State;
    if (size < 1)
        return 0;
    if ((data[0] & 1) == 0) {
        WalkFile(*st, data + 1, size - 1, data[0] & 2, data[0] & 4);
        return 0;
    }
    if (size < 3)
        return 0;
    Method m = kMethods[(data[0] >> 1) % (sizeof kMethods / sizeof kMethods[0])];
    u64 original = data[1] | (data[2] << 8);
    if (data[0] & 0x80)
        original <<= 6;
    Memory mem{data + 3, size - 3};
    DecodeInput in{Source{&mem, &Memory::ReadAt}, 0, size - 3, original, st->buffer.data(), 300};
    PlainWindow w(st->window.data(), 65536, Sink{nullptr, nullptr});
    Decode(m, in, st->tables, w);
    return 0;
}
