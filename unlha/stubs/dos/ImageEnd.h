#pragma once

#include "unlha/stubs/common16/SelfFile.h"

// Where the MZ load image of `file` ends: the appended archive starts there. 0 when it is not
// an MZ file.
unlha::core::fsize MzImageEnd(SelfFile& file);
