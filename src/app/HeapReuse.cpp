#include "app/HeapReuse.h"

#include <malloc.h>

namespace vellum::app {

void KeepFreedHeap() {
    // Blocks below 1 MiB come from the heap, and up to 8 MiB free at its top stays there.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
}

} // namespace vellum::app
