#pragma once

#include "unlha/core/Crc16.h"
#include "unlha/core/Types.h"

namespace unlha::core {

// Where decoded bytes go. write returns false to stop decoding (WriteError). May be null.
struct Sink {
    void* context;
    bool (*write)(void* context, const u8* data, u32 count);
};

// The decoders are templates over a window policy, so a caller can keep the window wherever
// it likes (a DOS stub keeps it in a segment of its own). A policy provides:
//   u32  Size() const;                  power of two, at least MethodWindowSize(method)
//   u8   Get(u32 index) const;          index < Size()
//   void Put(u32 index, u8 value);
//   bool Flush(u32 start, u32 count);   window bytes [start, start+count) are final output
//   bool Write(const u8* data, u32 n);  output of stored members, not through the window
//   u16  Crc() const;                   CRC-16 of everything flushed and written so far
// Optionally  u8* Data();  a near pointer to the window, which enables faster copying.
// PlainWindow is the policy for a window in ordinary memory.
struct PlainWindow {
    u8* data;
    u32 size;
    Sink sink;
    u16 crc;

    PlainWindow(u8* storage, u32 storageSize, Sink out)
        : data(storage), size(storageSize), sink(out), crc(0) {}

    u32 Size() const { return size; }
    u8 Get(u32 index) const { return data[index]; }
    void Put(u32 index, u8 value) { data[index] = value; }
    u8* Data() { return data; }
    u16 Crc() const { return crc; }
    bool Flush(u32 start, u32 count) { return Write(data + start, count); }
    bool Write(const u8* bytes, u32 count) {
        crc = Crc16Update(crc, bytes, count);
        return !sink.write || sink.write(sink.context, bytes, count);
    }
};

// What a window's end holds between members: `value` from `from` on.
struct WindowTail {
    u32 from;
    u8 value;
};

// A PlainWindow over storage that serves member after member. Its end, the bytes a match
// reaches before a member's start, is set again only when a member wrote there.
struct KeptWindow : PlainWindow {
    WindowTail* tail;

    KeptWindow(u8* storage, u32 storageSize, Sink out, WindowTail& kept)
        : PlainWindow(storage, storageSize, out), tail(&kept) {}
    WindowTail& Tail() { return *tail; }
    // A WindowWriter writes the storage itself and says how far; any other writer (a ring
    // set up byte by byte) leaves the end unknown.
    void Put(u32 index, u8 value) {
        data[index] = value;
        tail->from = size;
    }
};

} // namespace unlha::core
