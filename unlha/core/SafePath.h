#pragma once

#include "unlha/core/Header.h"

namespace unlha::core {

// Joins a member's directory and name into one relative path with `separator` between the
// components, safe to create below an extraction folder: drive letters and leading
// separators are dropped, "." and ".." components are dropped, and control characters become
// '_'. A '\' that is the second byte of a CP932 character is not taken as a separator (only
// for names that are not unicode). The result is NUL-terminated; returns its length, or -1
// when it does not fit `capacity` (including the NUL) or nothing is left of the name.
i32 MakeSafePath(const Header& header, u8* out, u32 capacity, u8 separator);

} // namespace unlha::core
