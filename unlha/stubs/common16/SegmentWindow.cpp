#include "unlha/stubs/common16/SegmentWindow.h"

#include "unlha/stubs/common16/DosCalls.h"

namespace {

constexpr unsigned kCopySize = 2048;
unsigned char copyBuffer[kCopySize];

// Copies count bytes from segment:offset to a near buffer.
void CopyFromSegment(unsigned short segment, unsigned long offset, void* to, unsigned long count) {
    asm volatile("pushw %%ds\n\t"
                 "movw %w3, %%ds\n\t"
                 "rep movsb\n\t"
                 "popw %%ds"
                 : "+S"(offset), "+D"(to), "+c"(count)
                 : "r"(segment)
                 : "memory");
}

} // namespace

void SegmentWindow::Attach(u16 segment, u32 size) {
    segment_ = segment;
    size_ = size;
    Load();
}

void SegmentWindow::Start(int handle, u32 size) {
    handle_ = handle;
    size_ = size;
    error_ = 0;
    crc_ = 0;
    Load();
}

bool SegmentWindow::Flush(u32 start, u32 count) {
    while (count) {
        const u32 n = count < kCopySize ? count : kCopySize;
        CopyFromSegment(segment_, start, copyBuffer, n);
        if (!Write(copyBuffer, n))
            return false;
        start += n;
        count -= n;
    }
    return true;
}

bool SegmentWindow::Write(const u8* data, u32 count) {
    crc_ = unlha::core::Crc16Update(crc_, data, count);
    bool ok = true;
    while (count) {
        const u16 n = count < 0x8000 ? static_cast<u16>(count) : 0x8000;
        const int written = dos::Write(handle_, data, n);
        if (written != n) {
            error_ = written < 0 ? -written : 0;
            ok = false;
            break;
        }
        data += n;
        count -= n;
    }
    Load();
    return ok;
}
