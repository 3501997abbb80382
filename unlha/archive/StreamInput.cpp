/*
 * Serves reads by offset from a descriptor that only goes forward, through a window of bytes,
 * held_, that starts at stream offset base_. A read first fills the window up to its own end,
 * dropping old bytes on the way, and then copies out of it.
 */
#include "unlha/archive/StreamInput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace unlha {

core::i32 StreamInput::Read(core::fsize offset, core::u8* buffer, core::u32 count) {
    if (offset < base_) {
        errno = ESPIPE;
        return -1;
    }
    const core::fsize end = offset + count;
    while (!eof_ && End() < end) {
        // What lies well behind the read is let go, a large piece at a time.
        const core::fsize keepFrom = offset > kKeep ? offset - kKeep : 0;
        // Erasing moves the bytes that stay, so it waits until at least kKeep can go: with base_
        // at 0, nothing is dropped before offset reaches 2 MiB.
        if (keepFrom > base_ && keepFrom - base_ >= kKeep) {
            const auto drop =
                static_cast<std::size_t>(std::min<core::fsize>(keepFrom - base_, held_.size()));
            held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(drop));
            base_ += drop;
        }
        const std::size_t old = held_.size();
        // At least 64 KiB, so that small reads need few calls; at most 1 MiB, so that a far jump
        // ahead goes in pieces, with drops between them.
        const std::size_t chunk =
            static_cast<std::size_t>(std::clamp<core::fsize>(end - End(), 65536, kKeep));
        held_.resize(old + chunk);
        ssize_t n;
        do
            n = ::read(fd_, held_.data() + old, chunk);
        while (n < 0 && errno == EINTR);
        // Cut back to what was really read, also after an error, so that End() does not count
        // unfilled room.
        held_.resize(old + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0)
            return -1;
        if (n == 0)
            eof_ = true;
    }
    if (offset < base_) {
        errno = ESPIPE;
        return -1;
    }
    // An offset past the stream's end gives 0 bytes, not an error.
    const core::fsize avail = End() > offset ? End() - offset : 0;
    const auto n = static_cast<core::u32>(std::min<core::fsize>(avail, count));
    if (n)
        std::memcpy(buffer, held_.data() + (offset - base_), n);
    return static_cast<core::i32>(n);
}

} // namespace unlha
