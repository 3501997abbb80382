#include "unlha/archive/ArchiveFile.h"

#include "unlha/archive/EitherReading.h"
#include "unlha/archive/StatedCodePage.h"
#include "unlha/archive/StreamInput.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace unlha {
namespace {

// A stream's size as the core sees it: far beyond any archive, with room for sums.
constexpr std::uint64_t kUnknownSize = std::uint64_t(1) << 62;

} // namespace

struct ArchiveFile::Buffers {
    static constexpr core::u32 kWindow = 131072; // room beyond -lh7-'s reach: faster copies
    static constexpr core::u32 kInput = 65536;
    core::u8 window[kWindow];
    core::u8 input[kInput];
    core::u8 cache[kInput];
    core::ReadAhead ahead{cache, kInput}; // small reads of headers and members: one call
    core::DecoderTables tables{};
    core::Header header{};
    core::WindowTail tail{kWindow, 0}; // nothing known of the window's end yet
};

ArchiveFile::~ArchiveFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::unique_ptr<ArchiveFile> ArchiveFile::Open(const std::string& nativePath, std::string* why) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer. Only regular files are read.
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    int error = fd < 0 ? errno : ::fstat(fd, &st) != 0 ? errno : 0;
    if (!error && !S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (error) {
        if (fd >= 0)
            ::close(fd);
        if (why)
            *why = error == EINVAL ? "not a regular file" : std::strerror(error);
        errno = error;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::unique_ptr<ArchiveFile> f(new ArchiveFile);
    f->fd_ = fd;
    f->size_ = static_cast<std::uint64_t>(st.st_size);
    f->buffers_ = std::make_unique_for_overwrite<Buffers>(); // the byte buffers: written first
    f->source_ = f->buffers_->ahead.Over(core::Source{f.get(), &ArchiveFile::ReadAt});
    return f;
}

std::unique_ptr<ArchiveFile> ArchiveFile::OpenStream(int fd) {
    std::unique_ptr<ArchiveFile> f(new ArchiveFile);
    f->fd_ = fd;
    f->size_ = kUnknownSize;
    f->stream_ = std::make_unique<StreamInput>(fd);
    f->buffers_ = std::make_unique_for_overwrite<Buffers>();
    f->source_ = f->buffers_->ahead.Over(core::Source{f.get(), &ArchiveFile::ReadAt});
    return f;
}

core::i32 ArchiveFile::ReadAt(void* self, core::u64 offset, core::u8* buffer, core::u32 count) {
    auto* f = static_cast<ArchiveFile*>(self);
    if (f->stream_)
        return f->stream_->Read(offset, buffer, count);
    if (count > 0x40000000u)
        count = 0x40000000u;
    for (;;) {
        ssize_t n = ::pread(f->fd_, buffer, count, static_cast<off_t>(offset));
        if (n >= 0)
            return static_cast<core::i32>(n);
        if (errno != EINTR)
            return -1;
    }
}

bool ArchiveFile::ReadRaw(std::uint64_t offset, unsigned char* buffer, std::uint32_t count) {
    return core::ReadExact(source_, offset, buffer, count) == core::Status::Ok;
}

core::Status ArchiveFile::Locate() {
    located_ = true;
    if (stream_) {
        // A stream's end is not known: the first valid header after the stub is taken.
        core::u8 head[7];
        const core::i32 got = source_.Read(0, head, sizeof head);
        if (got < 0)
            return locateStatus_ = core::Status::ReadError;
        // Shaped like a header as core::LocateArchive judges it: a plain archive then.
        const auto id = [](core::u8 c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
        const bool shaped = got == 7 && head[2] == '-' && head[6] == '-' && head[3] >= 'a' &&
                            head[3] <= 'z' && id(head[4]) && id(head[5]);
        if (!shaped)
            return locateStatus_ = core::FindArchive(source_, 0, size_, size_, buffers_->input,
                                                     Buffers::kInput, start_, buffers_->header);
    }
    return locateStatus_ = core::LocateArchive(source_, size_, buffers_->input, Buffers::kInput,
                                               start_, buffers_->header);
}

core::Status ArchiveFile::ForEach(const std::function<core::Status(const core::Header&)>& visit) {
    if (!located_)
        locateStatus_ = Locate();
    if (locateStatus_ != core::Status::Ok)
        return locateStatus_;
    std::uint64_t at = start_;
    // Each header is copied out, so that `visit` may call Extract().
    auto header = std::make_unique<core::Header>();
    for (;;) {
        core::Status s = core::ReadHeader(source_, at, *header);
        if (s == core::Status::End && stream_ && stream_->Ended() && stream_->End() < at) {
            // The last member's data ran past the end: said already if it was decoded.
            failedAt_ = at;
            return streamCut_ ? core::Status::Ok : core::Status::Truncated;
        }
        if (s == core::Status::End)
            return core::Status::Ok;
        if (s != core::Status::Ok) {
            failedAt_ = at;
            return s;
        }
        if (header->nextOffset > size_) {
            failedAt_ = at;
            return core::Status::Truncated;
        }
        DecodeStatedCodePage(*header);
        s = visit(*header);
        if (s != core::Status::Ok)
            return s;
        at = header->nextOffset;
    }
}

core::Status ArchiveFile::Extract(const core::Header& header, core::Sink sink,
                                  const core::Source* via, const std::function<bool()>& restart,
                                  core::Method* reading) {
    auto decode = [&](const core::Header& h) {
        core::KeptWindow window(buffers_->window, Buffers::kWindow, sink, buffers_->tail);
        return core::ExtractMember(h, via ? *via : source_, buffers_->input, Buffers::kInput,
                                   buffers_->tables, window);
    };
    if (!via && !stream_)
        return DecodeEitherReading(header, decode, sink.write != nullptr, restart, reading);
    // Bytes handed over as they are read, or a stream: one reading, the rule's.
    if (reading)
        *reading = header.method;
    const core::Status s = decode(header);
    streamCut_ = stream_ && s == core::Status::Truncated;
    return s;
}

core::Method ArchiveFile::Lh7Reading(const core::Header& header) {
    core::Method reading = header.method;
    Extract(header, core::Sink{nullptr, nullptr}, nullptr, {}, &reading);
    return reading;
}

std::string ArchiveFile::ReadingNote(const core::Header& header, core::Status status) const {
    const bool failed = status == core::Status::CorruptData || status == core::Status::CrcMismatch;
    if (!stream_ || !failed || !core::SharesLh7Id(header))
        return {};
    return std::string(" (read as ") +
           (header.method == core::Method::Lk7 ? "LHARK's -lk7-" : "the common -lh7-") +
           " by its header alone: a stream is read once)";
}

} // namespace unlha
