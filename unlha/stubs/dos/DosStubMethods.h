#pragma once

#include "unlha/core/Method.h"

// What the DOS self-extractor can unpack. The library's -gu0 leaves out every other member of
// a DOS self-extractor and -gu1 refuses the archive.
namespace unlha::stubs {

inline constexpr unlha::core::Method kDosStubMethods[] = {
    unlha::core::Method::Lh0, unlha::core::Method::Lh1, unlha::core::Method::Lh4,
    unlha::core::Method::Lh5, unlha::core::Method::Lh6, unlha::core::Method::Lh7,
    unlha::core::Method::Lhd, unlha::core::Method::Lzs, unlha::core::Method::Lz4,
    unlha::core::Method::Lz5, unlha::core::Method::Pm0,
};

inline constexpr bool DosStubSupports(unlha::core::Method method) {
    for (unlha::core::Method m : kDosStubMethods) {
        if (m == method)
            return true;
    }
    return false;
}

} // namespace unlha::stubs
