#pragma once

#include "unlha/cli/Arguments.h"

namespace unlha::cli {

// Each verb returns the command's exit status.
int ListVerb(const Arguments& args, bool detailed); // l, v
int TestVerb(const Arguments& args);                // t
int ExtractVerb(const Arguments& args, bool flat);  // x, e
int PrintVerb(const Arguments& args);               // p
int SfxVerb(const Arguments& args);                 // s

} // namespace unlha::cli
