#pragma once

// The freestanding LZH core: header reading, archive finding, CRC-16 and decoders. It uses
// no standard library, no heap, no exceptions and no static constructors, so the host
// library and the DOS and Windows stubs compile the same sources (every .cpp in unlha/core,
// listed by the CMake variable VB_UNLHA_CORE_SOURCES). Define UNLHA_SMALL in a stub for
// smaller tables.
//
// How a stub extracts its appended archive:
//   1. Give the core a Source: a readAt(context, offset, buffer, count) callback on its own file.
//   2. FindArchive(source, imageEnd, fileSize, fileSize, buf, bufSize, offset, header) finds
//      the first valid header after the stub's image.
//   3. Loop: ReadHeader(source, offset, header); stop on Status::End. MakeSafePath() gives the
//      name to create. header.IsDirectory() members only make folders. Otherwise
//      ExtractMember(header, source, buf, bufSize, tables, window), where `tables` is a
//      caller-owned DecoderTables and `window` a window policy (Window.h): PlainWindow for
//      a window in near memory, or the stub's own policy for a window in another segment.
//      Its Flush/Write write the output file. Then offset = header.nextOffset.
//   MethodSupported() and MethodWindowSize() tell what each method needs.

#include "unlha/core/ArchiveFinder.h"
#include "unlha/core/Crc16.h"
#include "unlha/core/Decode.h"
#include "unlha/core/Header.h"
#include "unlha/core/Method.h"
#include "unlha/core/SafePath.h"
#include "unlha/core/Source.h"
#include "unlha/core/Types.h"
#include "unlha/core/Window.h"
