#include "CoreTestSupport.h"
#include "support/Shell.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace coretest {

using namespace unlha::core;

i32 MemorySource::ReadAt(void* self, fsize offset, u8* buf, u32 count) {
    auto* s = static_cast<MemorySource*>(self);
    if (offset >= s->bytes.size())
        return 0;
    u64 n = s->bytes.size() - offset;
    if (n > count)
        n = count;
    for (u64 i = 0; i < n; ++i)
        buf[i] = static_cast<u8>(s->bytes[offset + i]);
    return static_cast<i32>(n);
}

namespace {
bool Append(void* ctx, const u8* data, u32 n) {
    static_cast<std::string*>(ctx)->append(reinterpret_cast<const char*>(data), n);
    return true;
}
} // namespace

Decoded ExtractAt(const std::string& archive, fsize offset, u32 windowSize, u32 bufferSize) {
    MemorySource src{archive};
    auto header = std::make_unique<Header>();
    Decoded out;
    out.status = ReadHeader(src.Source(), offset, *header);
    if (out.status != Status::Ok)
        return out;
    std::vector<u8> window(windowSize), buffer(bufferSize);
    auto tables = std::make_unique<DecoderTables>();
    PlainWindow w(window.data(), windowSize, Sink{&out.data, &Append});
    out.status = ExtractMember(*header, src.Source(), buffer.data(), bufferSize, *tables, w);
    return out;
}

Status CheckAll(const std::string& archive, int* members) {
    MemorySource src{archive};
    auto header = std::make_unique<Header>();
    std::vector<u8> window(65536), buffer(4096);
    auto tables = std::make_unique<DecoderTables>();
    u64 at = 0;
    Status s = FindArchive(src.Source(), 0, archive.size(), archive.size(), buffer.data(),
                           buffer.size(), at, *header);
    if (s != Status::Ok)
        return s;
    int n = 0;
    for (;;) {
        s = ReadHeader(src.Source(), at, *header);
        if (s == Status::End)
            break;
        if (s != Status::Ok)
            return s;
        PlainWindow w(window.data(), window.size(), Sink{nullptr, nullptr});
        s = ExtractMember(*header, src.Source(), buffer.data(), buffer.size(), *tables, w);
        if (s != Status::Ok)
            return s;
        ++n;
        at = header->nextOffset;
    }
    if (members)
        *members = n;
    return Status::Ok;
}

int Run(const std::string& command, std::string* output) {
    vbtest::ShellResult r = vbtest::RunShell(command);
    if (output)
        *output = r.out;
    return r.status;
}

} // namespace coretest
