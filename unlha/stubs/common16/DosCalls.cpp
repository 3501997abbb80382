#include "unlha/stubs/common16/DosCalls.h"

namespace dos {
namespace {

// Calls int 21h with AX, BX, CX, DX and returns AX, or -AX when the carry flag is set.
int Call(u16 ax, u16 bx, u16 cx, const void* dx) {
    bool failed;
    u16 result;
    asm volatile("int $0x21"
                 : "=a"(result), "=@ccc"(failed), "+b"(bx), "+c"(cx)
                 : "a"(ax), "d"(dx)
                 : "memory");
    return failed ? -int(result) : int(result);
}

// The same with DI for a second path.
int CallTwo(u16 ax, const void* dx, const void* di) {
    bool failed;
    u16 result;
    asm volatile("int $0x21"
                 : "=a"(result), "=@ccc"(failed)
                 : "a"(ax), "d"(dx), "D"(di)
                 : "memory");
    return failed ? -int(result) : int(result);
}

// The same with DS pointing at another segment for the buffer in DX.
int CallFar(u16 ax, u16 bx, u16 cx, u16 segment, u16 dx) {
    bool failed;
    u16 result;
    asm volatile("pushw %%ds\n\t"
                 "movw %w[seg], %%ds\n\t"
                 "int $0x21\n\t"
                 "popw %%ds"
                 : "=a"(result), "=@ccc"(failed), "+b"(bx), "+c"(cx)
                 : "a"(ax), "d"(dx), [seg] "r"(segment)
                 : "memory");
    return failed ? -int(result) : int(result);
}

} // namespace

int Open(const char* path) {
    return Call(0x3D00, 0, 0, path);
}

int Create(const char* path) {
    return Call(0x3C00, 0, 0, path);
}

int CreateNew(const char* path) {
    return Call(0x5B00, 0, 0, path);
}

int Read(int handle, void* buffer, u16 count) {
    return Call(0x3F00, u16(handle), count, buffer);
}

int ReadFar(int handle, u16 segment, u16 offset, u16 count) {
    return CallFar(0x3F00, u16(handle), count, segment, offset);
}

int Write(int handle, const void* buffer, u16 count) {
    return Call(0x4000, u16(handle), count, buffer);
}

int WriteFar(int handle, u16 segment, u16 offset, u16 count) {
    return CallFar(0x4000, u16(handle), count, segment, offset);
}

int Close(int handle) {
    return Call(0x3E00, u16(handle), 0, nullptr);
}

long Seek(int handle, long offset, u8 whence) {
    bool failed;
    u16 ax = u16(0x4200 | whence);
    u16 cx = u16(u32(offset) >> 16);
    u16 dx = u16(offset);
    asm volatile("int $0x21"
                 : "+a"(ax), "+d"(dx), "=@ccc"(failed)
                 : "b"(u16(handle)), "c"(cx)
                 : "memory");
    if (failed)
        return -long(ax);
    return long((u32(dx) << 16) | ax);
}

int Delete(const char* path) {
    return Call(0x4100, 0, 0, path);
}

int Rename(const char* from, const char* to) {
    return CallTwo(0x5600, from, to);
}

int MakeDir(const char* path) {
    return Call(0x3900, 0, 0, path);
}

int GetAttributes(const char* path) {
    bool failed;
    u16 ax = 0x4300;
    u16 cx = 0;
    asm volatile("int $0x21" : "+a"(ax), "+c"(cx), "=@ccc"(failed) : "d"(path) : "memory");
    return failed ? -int(ax) : int(cx);
}

int SetAttributes(const char* path, u16 attributes) {
    return Call(0x4301, 0, attributes, path);
}

int SetFileTime(int handle, u16 time, u16 date) {
    return Call(0x5701, u16(handle), time, reinterpret_cast<const void*>(date));
}

int Allocate(u16 paragraphs) {
    return Call(0x4800, paragraphs, 0, nullptr);
}

int Resize(u16 segment, u16 paragraphs) {
    bool failed;
    u16 ax = 0x4A00;
    asm volatile("pushw %%es\n\t"
                 "movw %w[seg], %%es\n\t"
                 "int $0x21\n\t"
                 "popw %%es"
                 : "+a"(ax), "=@ccc"(failed), "+b"(paragraphs)
                 : [seg] "r"(segment)
                 : "memory");
    return failed ? -int(ax) : 0;
}

u16 Version() {
    u16 ax = 0x3000;
    asm volatile("int $0x21" : "+a"(ax) : : "bx", "cx", "memory");
    return ax;
}

u16 DataSegment() {
    u16 ds;
    asm("movw %%ds, %0" : "=r"(ds));
    return ds;
}

int ReadKey() {
    u16 ax = 0x0800;
    asm volatile("int $0x21" : "+a"(ax) : : "memory");
    return ax & 0xFF;
}

void Exit(u8 code) {
    asm volatile("int $0x21" : : "a"(u16(0x4C00 | code)) : "memory");
    __builtin_unreachable();
}

u8 PeekFar(u16 segment, u16 offset) {
    u8 value;
    asm volatile("movw %w1, %%fs\n\t"
                 "movb %%fs:(%2), %0"
                 : "=q"(value)
                 : "r"(segment), "r"(u32(offset))
                 : "memory");
    return value;
}

} // namespace dos
