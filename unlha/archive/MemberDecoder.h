#pragma once

#include "unlha/core/Lzh.h"

#include <functional>
#include <memory>

namespace unlha {

// A decoder with a window, tables and read-ahead of its own over an archive's file (read with
// pread), so that several of them decode members of one archive at once, each on its own
// thread. About 0.3 MB each, taken when made.
class MemberDecoder {
public:
    explicit MemberDecoder(int fd);
    ~MemberDecoder();
    MemberDecoder(const MemberDecoder&) = delete;
    MemberDecoder& operator=(const MemberDecoder&) = delete;

    // Decodes one member into `sink` and checks its CRC, as ArchiveFile::Extract: a "-lh7-"
    // member is tried under its other reading too, after `restart`.
    core::Status Extract(const core::Header& header, core::Sink sink,
                         const std::function<bool()>& restart);

private:
    static core::i32 ReadAt(void* self, core::u64 offset, core::u8* buffer, core::u32 count);

    int fd_;
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
    core::Source source_{};
};

} // namespace unlha
