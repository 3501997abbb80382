#pragma once

#include "unlha/core/Lzh.h"

#include <string>

// Runs the core over bytes in memory.
namespace coretest {

struct MemorySource {
    std::string bytes;
    unlha::core::Source Source() { return {this, &ReadAt}; }
    static unlha::core::i32 ReadAt(void* self, unlha::core::fsize offset, unlha::core::u8* buf,
                                   unlha::core::u32 count);
};

struct Decoded {
    unlha::core::Status status;
    std::string data;
};

// Reads the header at `offset` and extracts the member (window of `windowSize`).
Decoded ExtractAt(const std::string& archive, unlha::core::fsize offset = 0,
                  unlha::core::u32 windowSize = 65536, unlha::core::u32 bufferSize = 4096);

// Every member, headers then data; the first failing status or Ok. Also the member count.
unlha::core::Status CheckAll(const std::string& archive, int* members = nullptr);

// Output of a shell command and its exit status.
int Run(const std::string& command, std::string* output = nullptr);

} // namespace coretest
