#pragma once

#include "BenchWorld.h"

namespace vellum {
class frmMain;
}

namespace vellum::bench {

// Add all of 1000 files from a folder of 5000: the window's button against the same add into a
// plain queue.
void AddAllFigure(frmMain& window, Silent& silent, int pairs);

// A batch of small archives: the window's run against a plain loop of the library calls that
// the run makes (UnLhaGetRunning, Unlha), in paired chunks of 100 archives.
void BatchFigure(const BenchWorld& world, frmMain& window, int pairs);

// The window's own work per entry of a batch run, in ms: a window of its own whose conversion
// step only writes the log lines, best of `rounds` chunks.
double WindowAloneMsPerEntry(int rounds);

} // namespace vellum::bench
