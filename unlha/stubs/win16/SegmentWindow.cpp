#include "SegmentWindow.h"

#include "DosFile.h"
#include "Win16Api.h"

namespace {

constexpr unsigned kCopySize = 2048;
unsigned char g_copy[kCopySize];

void CopyFromSegment(unsigned short selector, unsigned long offset, void* to, unsigned long count) {
    asm volatile("pushw %%ds\n\t"
                 "movw %w3, %%ds\n\t"
                 "rep movsb\n\t"
                 "popw %%ds"
                 : "+S"(offset), "+D"(to), "+c"(count)
                 : "r"(selector)
                 : "memory");
}

} // namespace

bool SegmentWindow::Allocate() {
    selector_ = win16::AllocateSegment(0x10000);
    return selector_ != 0;
}

void SegmentWindow::Start(int handle, u32 size) {
    handle_ = handle;
    size_ = size;
    crc_ = 0;
    LoadSelector();
}

bool SegmentWindow::Flush(u32 start, u32 count) {
    while (count) {
        u32 n = count < kCopySize ? count : kCopySize;
        CopyFromSegment(selector_, start, g_copy, n);
        if (!Write(g_copy, n))
            return false;
        start += n;
        count -= n;
    }
    return true;
}

bool SegmentWindow::Write(const u8* data, u32 count) {
    crc_ = unlha::core::Crc16Update(crc_, data, count);
    bool ok = true;
    while (ok && count) {
        u16 n = count < 0x8000 ? static_cast<u16>(count) : 0x8000;
        ok = dosfile::Write(handle_, data, n) == n;
        data += n;
        count -= n;
    }
    LoadSelector();
    return ok;
}
