#pragma once

#include "unlha/core/Types.h"

#include <vector>

namespace unlha {

// A pipe or other stream read front to back as if it had offsets: bytes are read as they
// are asked for, and the last MiB or so before the latest read stays at hand, enough for
// the finder's and the header reader's look-backs. A read further back fails.
class StreamInput {
public:
    explicit StreamInput(int fd) : fd_(fd) {}

    // As core::Source's readAt: the bytes read (fewer at the stream's end), or -1.
    core::i32 Read(core::fsize offset, core::u8* buffer, core::u32 count);
    // Whether the stream has ended, and where (valid once it has).
    bool Ended() const { return eof_; }
    core::fsize End() const { return base_ + held_.size(); }

private:
    static constexpr core::fsize kKeep = 1 << 20;

    int fd_;
    std::vector<core::u8> held_; // the stream's bytes from base_ on
    core::fsize base_ = 0;
    bool eof_ = false;
};

} // namespace unlha
