#pragma once

// Thin wrappers round the DOS services (int 21h) of both 16-bit stubs: DOS itself, or the
// DOS file services that Windows gives 16-bit programs. Paths are near, NUL-terminated DOS
// paths. A negative result is minus the DOS error code.
namespace dos {

using u8 = unsigned char;
using u16 = unsigned short;
using u32 = unsigned long;

enum Error : int {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kAccessDenied = 5,
    kWriteProtect = 19,
    kNotReady = 21,
    kFileExists = 80,
    kCriticalFail = 83, // the critical-error handler failed the call
};

int Open(const char* path);      // read only
int Create(const char* path);    // truncates an existing file
int CreateNew(const char* path); // fails with kFileExists when the name is taken
int Read(int handle, void* buffer, u16 count);
int ReadFar(int handle, u16 segment, u16 offset, u16 count);
int Write(int handle, const void* buffer, u16 count);
int WriteFar(int handle, u16 segment, u16 offset, u16 count);
int Close(int handle);
long Seek(int handle, long offset, u8 whence); // 0 start, 1 current, 2 end
int Delete(const char* path);
int Rename(const char* from, const char* to);
int MakeDir(const char* path);
int GetAttributes(const char* path); // attribute byte or -error
int SetAttributes(const char* path, u16 attributes);
int SetFileTime(int handle, u16 time, u16 date);
int Allocate(u16 paragraphs); // segment or -error
int Resize(u16 segment, u16 paragraphs);
u16 Version(); // major in the low byte
u16 DataSegment();
int ReadKey(); // from standard input, no echo
void Exit(u8 code);

// Byte access to any segment.
u8 PeekFar(u16 segment, u16 offset);

enum Attribute : u16 {
    kReadOnly = 0x01,
    kHidden = 0x02,
    kSystem = 0x04,
    kDirectory = 0x10,
};

} // namespace dos
