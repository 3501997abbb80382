#include "WindowMemory.h"

#include "unlha/stubs/common16/DosCalls.h"

bool AllocateWindow(SegmentWindow& window) {
    static const unsigned short paragraphs[] = {0x1000, 0x0800, 0x0200};
    for (unsigned short p : paragraphs) {
        const int segment = dos::Allocate(p);
        if (segment > 0) {
            window.Attach(static_cast<unsigned short>(segment), static_cast<unsigned long>(p) * 16);
            return true;
        }
    }
    return false;
}
