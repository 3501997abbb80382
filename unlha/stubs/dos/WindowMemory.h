#pragma once

#include "unlha/stubs/common16/SegmentWindow.h"

// Gives `window` the largest segment of 64, 32 or 8 KiB that DOS can give; false when none.
bool AllocateWindow(SegmentWindow& window);
