#pragma once

#include "unlha/core/Lzh.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace unlha {

class StreamInput;

// An LZH archive on disk, plain or inside a self-extractor, read through the core.
class ArchiveFile {
public:
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    // Opens a regular file by its native path, without waiting on a FIFO or a device. Null
    // with errno set when it cannot be opened (EINVAL: not a regular file, EISDIR: a folder);
    // `why` then says so in words.
    static std::unique_ptr<ArchiveFile> Open(const std::string& nativePath,
                                             std::string* why = nullptr);

    // Reads an archive from a pipe or other stream (standard input), front to back: its
    // members can be visited once, in order, and its size is not known. A self-extractor's
    // archive is its first valid header after the stub (core::FindArchive).
    static std::unique_ptr<ArchiveFile> OpenStream(int fd);
    bool Streamed() const { return stream_ != nullptr; }
    // For a member of a stream that failed: which reading of a shared "-lh7-" id the header's
    // rule chose, since a stream cannot be read again to try the other. Empty otherwise.
    std::string ReadingNote(const core::Header& header, core::Status status) const;

    // Finds the archive (core::LocateArchive): Ok, End when the file holds none, or what is
    // wrong with a damaged first member (BadChecksum, BadHeader, Truncated, ...).
    core::Status Locate();
    std::uint64_t Start() const { return start_; }
    std::uint64_t Size() const { return size_; }
    const core::Source& Source() const { return source_; }
    int Descriptor() const { return fd_; }

    // Calls `visit` for each member in order until it returns something other than Ok, its
    // names decoded from a code page the header states (DecodeStatedCodePage).
    // Returns Ok after the last member, or the first failure (reading or from `visit`);
    // `failed` then holds the offset of the header that failed to read.
    core::Status ForEach(const std::function<core::Status(const core::Header&)>& visit);
    std::uint64_t FailedOffset() const { return failedAt_; }

    // Decodes one member into `sink` (may be null) and checks its CRC; the packed data is
    // read from `via` when given (a source over this file's bytes). A "-lh7-" member that fails
    // under the reading its header rule chose (common or LHARK's) is decoded again under the
    // other, when `via` is not given and the sink is null or `restart` empties it; `reading`
    // then says which reading gave the CRC.
    core::Status Extract(const core::Header& header, core::Sink sink,
                         const core::Source* via = nullptr,
                         const std::function<bool()>& restart = {},
                         core::Method* reading = nullptr);

    // The reading of a "-lh7-" member whose data gives its CRC (LHARK's or the common one),
    // or the header rule's choice when neither does.
    core::Method Lh7Reading(const core::Header& header);

    // Reads raw bytes.
    bool ReadRaw(std::uint64_t offset, unsigned char* buffer, std::uint32_t count);

private:
    ArchiveFile() = default;
    static core::i32 ReadAt(void* self, core::u64 offset, core::u8* buffer, core::u32 count);

    int fd_ = -1;
    std::uint64_t size_ = 0;
    core::u64 start_ = 0;
    std::uint64_t failedAt_ = 0;
    bool located_ = false;
    core::Status locateStatus_ = core::Status::End;
    core::Source source_{};
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
    std::unique_ptr<StreamInput> stream_;
    bool streamCut_ = false; // the last member decoded from the stream ran past its end
};

} // namespace unlha
