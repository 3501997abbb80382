#pragma once

namespace vellum::app {

// Makes the C library keep the memory the program gives back, for the next use. A batch run
// calls the archiver library once per entry, and each call takes about 330 KB of buffers and
// gives them back. With glibc's default, thresholds that move with the sizes freed, the top of
// the heap could go back to the kernel and be taken again on every call, depending on what else
// the heap held: up to three brk calls and 50 page faults per entry, each page zeroed again.
// Called once, at start-up.
void KeepFreedHeap();

} // namespace vellum::app
