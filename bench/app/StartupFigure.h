#pragma once

#include <filesystem>

namespace vellum::bench {

// Start-up to a visible window: the program's start-up (app_bench_window) against a minimal Qt
// window (app_bench_minimal), each a fresh process on the bench's own X server, in turns.
// Call it before the bench makes its own QApplication.
void StartupFigure(const std::filesystem::path& binDir, const std::filesystem::path& scratch,
                   int pairs);

} // namespace vellum::bench
