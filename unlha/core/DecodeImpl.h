#pragma once

// Template bodies of Decode.h.
#include "unlha/core/BitReader.h"
#include "unlha/core/LarcDecoder.h"
#include "unlha/core/Lh1Decoder.h"
#include "unlha/core/LhDecoder.h"
#include "unlha/core/Lk7Decoder.h"
#include "unlha/core/Pm1Decoder.h"
#include "unlha/core/Pm2Decoder.h"

namespace unlha::core {

template <class Window> Status DecodeStored(const DecodeInput& in, Window& window) {
    if (in.packedSize < in.originalSize)
        return Status::Truncated;
    fsize offset = in.offset;
    fsize left = in.originalSize;
    while (left) {
        u32 n = left < in.bufferSize ? static_cast<u32>(left) : in.bufferSize;
        Status s = ReadExact(in.source, offset, in.buffer, n);
        if (s != Status::Ok)
            return s;
        if (!window.Write(in.buffer, n))
            return Status::WriteError;
        offset += n;
        left -= n;
    }
    return Status::Ok;
}

template <class Window>
Status Decode(Method method, const DecodeInput& input, DecoderTables& tables, Window& window) {
    if (!MethodSupported(method))
        return Status::Unsupported;
    u32 need = MethodWindowSize(method);
    u32 size = window.Size();
    if (need && (size < need || (size & (size - 1)) != 0))
        return Status::WindowTooSmall;
    if (input.bufferSize < 64)
        return Status::WindowTooSmall;
    BitReader in(input.source, input.offset, input.packedSize, input.buffer, input.bufferSize);
    const fsize n = input.originalSize;
    switch (method) {
    case Method::Lh0:
    case Method::Lz4:
    case Method::Pm0:
        return DecodeStored(input, window);
    case Method::Lhd:
        return Status::Ok;
    case Method::Lh1:
        return DecodeLh1(in, n, tables.lh1, window);
    case Method::Lh4:
        return DecodeLh(in, n, tables.lh, window, 14, 4);
    case Method::Lh5:
        return DecodeLh(in, n, tables.lh, window, 14, 4);
    case Method::Lh6:
        return DecodeLh(in, n, tables.lh, window, 16, 5);
    case Method::Lh7:
        return DecodeLh(in, n, tables.lh, window, 17, 5);
    case Method::Lzs:
        return DecodeLzs(in, n, window);
    case Method::Lz5:
        return DecodeLz5(in, n, window);
#ifndef UNLHA_NO_LK7
    case Method::Lk7:
        return DecodeLk7(in, n, tables.lk7, window);
#endif
#ifndef UNLHA_NO_PM1
    case Method::Pm1:
        return DecodePm1(in, n, tables.pm1, window);
#endif
#ifndef UNLHA_NO_PM2
    case Method::Pm2:
        return DecodePm2(in, n, tables.pm2, window);
#endif
    default:
        return Status::Unsupported;
    }
}

template <class Window>
Status ExtractMember(const Header& header, const Source& source, u8* buffer, u32 bufferSize,
                     DecoderTables& tables, Window& window) {
    if (header.IsDirectory())
        return Status::Ok;
    DecodeInput input{source, header.dataOffset, header.packedSize, header.originalSize,
                      buffer, bufferSize};
    Status s = Decode(header.method, input, tables, window);
    if (s != Status::Ok)
        return s;
    if (header.hasCrc && window.Crc() != header.crc)
        return Status::CrcMismatch;
    return Status::Ok;
}

} // namespace unlha::core
