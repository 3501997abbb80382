#pragma once

#include "unlha/cli/Arguments.h"

namespace unlha::cli {

// `t --jobs N` of several archives: N tested at a time on worker threads, one line on stderr
// for each archive that fails (its first failure), in the order given, and the summary
// "N archives OK, M failed". With -v, "ARCHIVE: N members OK" for each one. The exit status.
int TestBatch(const Arguments& args);

} // namespace unlha::cli
