#pragma once

// The few KERNEL and USER functions the stub calls, through the loader-patched far pointers of
// Start.S. Strings are near pointers into the data segment.
namespace win16 {

using u16 = unsigned short;

extern "C" u16 vb_instance;                 // set by the start-up
extern "C" char vb_command_line[128];       // the command tail, NUL-terminated
extern "C" unsigned long vb_stub_file_size; // filled in by the NE writer

enum : u16 {
    kMbOk = 0x0000,
    kMbYesNo = 0x0004,
    kMbYesNoCancel = 0x0003,
    kMbIconError = 0x0010,
    kMbIconQuestion = 0x0020,
    kMbIconInformation = 0x0040,
    kIdYes = 6,
    kIdNo = 7,
    kIdCancel = 2,
};

u16 MessageBox(const char* text, const char* caption, u16 type);
// The module's file name (a DOS path); its length, 0 on failure.
u16 GetModuleFileName(char* buffer, u16 size);
// True when `c` starts a double-byte character in the system's code page.
bool IsDbcsLeadByte(unsigned char c);
// A fixed, zeroed block of `bytes` (up to 64 KiB); its selector, 0 on failure.
u16 AllocateSegment(unsigned long bytes);

} // namespace win16
