#pragma once

#include "unlha/core/Header.h"
#include "unlha/core/Huffman.h"
#include "unlha/core/Lk7Decoder.h"
#include "unlha/core/Pm1Decoder.h"
#include "unlha/core/Pm2Decoder.h"
#include "unlha/core/Window.h"

namespace unlha::core {

// The packed data of one member and the caller's input buffer (at least 64 bytes; 4 KiB or
// more reads faster). Reading never goes past offset + packedSize.
struct DecodeInput {
    Source source;
    fsize offset;
    fsize packedSize;
    fsize originalSize;
    u8* buffer;
    u32 bufferSize;
};

// Caller-given decoder state; only one method's part is used at a time.
union DecoderTables {
    LhTables lh;   // -lh4- to -lh7-
    Lh1Tables lh1; // -lh1-
    Lk7Tables lk7; // LHARK's -lh7-
    Pm1Tables pm1; // -pm1-
    Pm2Tables pm2; // -pm2-
};

// Decodes exactly input.originalSize bytes of `method` into the window policy `window`
// (see Window.h). Every byte goes out through window.Flush or window.Write. The CRC is not
// compared here: ExtractMember does that.
template <class Window>
Status Decode(Method method, const DecodeInput& input, DecoderTables& tables, Window& window);

// Decodes one member and compares the CRC-16. Directories give Ok without output.
template <class Window>
Status ExtractMember(const Header& header, const Source& source, u8* buffer, u32 bufferSize,
                     DecoderTables& tables, Window& window);

} // namespace unlha::core

#include "unlha/core/DecodeImpl.h"
