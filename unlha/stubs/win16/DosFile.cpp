#include "DosFile.h"

namespace dosfile {
namespace {

// int 21h with AX, BX, CX and DX (and DI for a second path); AX, or -AX on carry.
int Call(u16 ax, u16 bx, u16 cx, const void* dx, const void* di = nullptr) {
    bool failed;
    u16 result;
    asm volatile("int $0x21"
                 : "=a"(result), "=@ccc"(failed), "+b"(bx), "+c"(cx)
                 : "a"(ax), "d"(dx), "D"(di)
                 : "memory");
    return failed ? -int(result) : int(result);
}

} // namespace

int OpenRead(const char* path) {
    return Call(0x3D00, 0, 0, path);
}

int CreateNew(const char* path) {
    return Call(0x5B00, 0, 0, path);
}

int Read(int handle, void* buffer, u16 count) {
    return Call(0x3F00, u16(handle), count, buffer);
}

int Write(int handle, const void* buffer, u16 count) {
    return Call(0x4000, u16(handle), count, buffer);
}

long Seek(int handle, long offset, u16 whence) {
    bool failed;
    u16 ax = u16(0x4200 | whence), dx = u16(offset), cx = u16((unsigned long)offset >> 16);
    u16 bx = u16(handle);
    asm volatile("int $0x21" : "+a"(ax), "+d"(dx), "+c"(cx), "+b"(bx), "=@ccc"(failed)::"memory");
    return failed ? -long(ax) : long((unsigned long)dx << 16 | ax);
}

int Close(int handle) {
    return Call(0x3E00, u16(handle), 0, nullptr);
}

int Delete(const char* path) {
    return Call(0x4100, 0, 0, path);
}

int Rename(const char* from, const char* to) {
    return Call(0x5600, 0, 0, from, to);
}

int MakeDir(const char* path) {
    return Call(0x3900, 0, 0, path);
}

int GetAttributes(const char* path) {
    bool failed;
    u16 ax = 0x4300, cx = 0;
    asm volatile("int $0x21" : "+a"(ax), "+c"(cx), "=@ccc"(failed) : "d"(path) : "memory");
    return failed ? -int(ax) : int(cx);
}

int SetAttributes(const char* path, u16 attributes) {
    return Call(0x4301, 0, attributes, path);
}

int SetTime(int handle, u16 time, u16 date) {
    return Call(0x5701, u16(handle), time, reinterpret_cast<const void*>(date));
}

} // namespace dosfile
