#pragma once

#include "unlha/core/Method.h"

namespace unlha::stubs {

// The methods the 16-bit Windows self-extractor extracts: all that the core decodes.
inline constexpr core::Method kWin16StubMethods[] = {
    core::Method::Lh0, core::Method::Lh1, core::Method::Lh4, core::Method::Lh5,
    core::Method::Lh6, core::Method::Lh7, core::Method::Lhd, core::Method::Lzs,
    core::Method::Lz4, core::Method::Lz5, core::Method::Pm0,
};

} // namespace unlha::stubs
