#pragma once

#include "unlha/core/Method.h"
#include "unlha/sfx/SfxOptions.h"
#include "unlha/stubs/StubImage.h"

#include <optional>
#include <string>

namespace unlha {

// The stub embedded for a kind, when this build has one.
std::optional<stubs::StubImage> StubFor(StubKind kind);

// The stub's bytes as they start a self-extractor written as `outName`: a 16-bit Windows stub
// gets its own module name from that name (NeModuleName.h); the others stay as built.
std::string StubBytesFor(StubKind kind, stubs::StubImage stub, const std::string& outName);

// What each kind's stub can extract.
bool StubSupports(StubKind kind, core::Method method);

} // namespace unlha
