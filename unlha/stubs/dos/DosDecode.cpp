#include "DosDecode.h"

using namespace unlha::core;

Status ExtractForDos(const Header& header, const Source& source, u8* buffer, u32 bufferSize,
                     LhTables& tables, SegmentWindow& window) {
    const DecodeInput input{source, header.dataOffset, header.packedSize, header.originalSize,
                            buffer, bufferSize};
    Status status;
    switch (header.method) {
    case Method::Lhd:
        return Status::Ok;
    case Method::Lh0:
    case Method::Lz4:
    case Method::Pm0:
        status = DecodeStored(input, window);
        break;
    case Method::Lh4:
    case Method::Lh5:
    case Method::Lh6:
    case Method::Lh7: {
        if (window.Size() < MethodWindowSize(header.method))
            return Status::WindowTooSmall;
        const bool wide = header.method == Method::Lh6 || header.method == Method::Lh7;
        const u32 positionCodes = header.method == Method::Lh7 ? 17 : wide ? 16 : 14;
        BitReader in(source, input.offset, input.packedSize, buffer, bufferSize);
        status = DecodeLh(in, input.originalSize, tables, window, positionCodes, wide ? 5 : 4);
        break;
    }
    default:
        return Status::Unsupported;
    }
    if (status == Status::Ok && header.hasCrc && window.Crc() != header.crc)
        return Status::CrcMismatch;
    return status;
}
