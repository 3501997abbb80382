#pragma once

// The DOS file services (int 21h) that Windows gives 16-bit programs. Paths are near,
// NUL-terminated DOS paths. A negative result is minus the DOS error code.
namespace dosfile {

using u16 = unsigned short;

enum : int {
    kFileExists = 80,
};

int OpenRead(const char* path);
int CreateNew(const char* path); // fails with kFileExists when the name is taken
int Read(int handle, void* buffer, u16 count);
int Write(int handle, const void* buffer, u16 count);
long Seek(int handle, long offset, u16 whence); // 0 start, 2 end; the new position
int Close(int handle);
int Delete(const char* path);
int Rename(const char* from, const char* to);
int MakeDir(const char* path);
int GetAttributes(const char* path); // attribute bits, or -error when missing
int SetAttributes(const char* path, u16 attributes);
int SetTime(int handle, u16 time, u16 date);

enum : u16 {
    kReadOnly = 0x01,
    kHidden = 0x02,
    kSystem = 0x04,
    kDirectory = 0x10,
};

} // namespace dosfile
