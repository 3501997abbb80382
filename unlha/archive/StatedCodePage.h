#pragma once

#include "unlha/core/Header.h"

namespace unlha {

// Names and folders in the code page their header states (extended header 0x46) other than
// 932 and 65001 (which the core reads itself): turned into UTF-8 through iconv's "CPnnnn",
// the header then `unicode`. Left as they are (read as CP932) when iconv has no such code page,
// when the bytes are not valid in it, or when the text would not fit.
void DecodeStatedCodePage(core::Header& header);

} // namespace unlha
