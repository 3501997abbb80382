#pragma once

#include "unlha/stubs/common16/SegmentWindow.h"

// ExtractMember() for the methods of DosStubMethods.h only, so that the decoders the stub
// leaves out are not linked in.
unlha::core::Status ExtractForDos(const unlha::core::Header& header,
                                  const unlha::core::Source& source, unlha::core::u8* buffer,
                                  unlha::core::u32 bufferSize, unlha::core::LhTables& tables,
                                  SegmentWindow& window);
