#pragma once

namespace unlha::cli {

// The cores this process may run on, as nproc counts them: the default of --jobs.
unsigned UsableCores();

} // namespace unlha::cli
