#pragma once

#include "unlha/SfxOptions.h"
#include "unlha/core/Method.h"
#include "unlha/stubs/StubImage.h"

#include <optional>

namespace unlha {

// The stub embedded for a kind, when this build has one.
std::optional<stubs::StubImage> StubFor(StubKind kind);

// What each kind's stub can extract.
bool StubSupports(StubKind kind, core::Method method);

} // namespace unlha
