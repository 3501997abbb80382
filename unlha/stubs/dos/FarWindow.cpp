#include "FarWindow.h"

#include "DosCalls.h"

namespace {

constexpr unsigned kCopySize = 2048;
unsigned char copyBuffer[kCopySize];

// Copies count bytes from segment:offset to a near buffer.
void CopyFromFar(unsigned short segment, unsigned long offset, void* dest, unsigned long count) {
    asm volatile("pushw %%ds\n\t"
                 "movw %w3, %%ds\n\t"
                 "rep movsb\n\t"
                 "popw %%ds"
                 : "+S"(offset), "+D"(dest), "+c"(count)
                 : "r"(segment)
                 : "memory");
}

} // namespace

bool FarWindow::Allocate() {
    static const unsigned short paragraphs[] = {0x1000, 0x0800, 0x0200};
    for (unsigned short p : paragraphs) {
        const int segment = dos::Allocate(p);
        if (segment > 0) {
            segment_ = static_cast<unsigned short>(segment);
            size_ = static_cast<u32>(p) * 16;
            asm volatile("movw %w0, %%fs" : : "r"(segment_));
            return true;
        }
    }
    return false;
}

void FarWindow::Start(int handle) {
    handle_ = handle;
    error_ = 0;
    crc_ = 0;
}

bool FarWindow::Flush(u32 start, u32 count) {
    while (count) {
        const u32 n = count < kCopySize ? count : kCopySize;
        CopyFromFar(segment_, start, copyBuffer, n);
        if (!Write(copyBuffer, n))
            return false;
        start += n;
        count -= n;
    }
    return true;
}

bool FarWindow::Write(const u8* data, u32 count) {
    crc_ = unlha::core::Crc16Update(crc_, data, count);
    while (count) {
        const u16 n = count < 0x8000 ? static_cast<u16>(count) : 0x8000;
        const int written = dos::Write(handle_, data, n);
        if (written != n) {
            error_ = written < 0 ? -written : 0;
            return false;
        }
        data += n;
        count -= n;
    }
    return true;
}
