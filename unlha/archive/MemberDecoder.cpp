/*
 * Decodes single members with buffers that belong to one decoder, while the archive's descriptor
 * is only borrowed. Reads go from ExtractMember through the read-ahead cache to ReadAt, whose
 * pread leaves the shared file position alone, so decoders do not disturb each other.
 */
#include "unlha/archive/MemberDecoder.h"

#include "unlha/archive/EitherReading.h"

#include <cerrno>
#include <unistd.h>

namespace unlha {

struct MemberDecoder::Buffers {
    static constexpr core::u32 kWindow = 131072; // as ArchiveFile's
    static constexpr core::u32 kInput = 65536;
    core::u8 window[kWindow];
    core::u8 input[kInput];
    core::u8 cache[kInput];
    core::ReadAhead ahead{cache, kInput};
    core::DecoderTables tables{};
    core::WindowTail tail{kWindow, 0};
};

MemberDecoder::MemberDecoder(int fd)
    : fd_(fd), buffers_(std::make_unique_for_overwrite<Buffers>()) {
    // The source keeps `this`, so the decoder must stay at its address.
    source_ = buffers_->ahead.Over(core::Source{this, &MemberDecoder::ReadAt});
}

MemberDecoder::~MemberDecoder() = default;

core::i32 MemberDecoder::ReadAt(void* self, core::u64 offset, core::u8* buffer, core::u32 count) {
    auto* d = static_cast<MemberDecoder*>(self);
    // Keeps the result within i32; a short read is a valid answer.
    if (count > 0x40000000u)
        count = 0x40000000u;
    for (;;) {
        ssize_t n = ::pread(d->fd_, buffer, count, static_cast<off_t>(offset));
        if (n >= 0)
            return static_cast<core::i32>(n);
        if (errno != EINTR)
            return -1;
    }
}

core::Status MemberDecoder::Extract(const core::Header& header, core::Sink sink,
                                    const std::function<bool()>& restart) {
    auto decode = [&](const core::Header& h) {
        // Made anew for each reading, over the same memory.
        core::KeptWindow window(buffers_->window, Buffers::kWindow, sink, buffers_->tail);
        return core::ExtractMember(h, source_, buffers_->input, Buffers::kInput, buffers_->tables,
                                   window);
    };
    return DecodeEitherReading(header, decode, sink.write != nullptr, restart);
}

} // namespace unlha
