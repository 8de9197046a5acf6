// The slab bridge routine: writes "Drawing/<file name>" with the slab bridge sheet and reports
// on standard output.
#pragma once

#include "drawing/drawing_outcome.h"

#include <string>

namespace bridge {

// The routine behind the exported DrawSlabBridge, which first installs the console layer.
// Prints a short geometry self-check, the reinforcement quantity report and two completion
// lines. A file name that is refused, or a file that cannot be created, ends it after
// OpenDrawing's message, before anything else is printed; a drawing that cannot be written
// whole gets CloseDrawing's message instead of the last completion line.
DrawingOutcome RunSlabBridgeDrawing(const std::string& gbkFileName);

// The self-check: a 520 long line divided at 120 (both ends kept, remainders under 50 shared
// with the last spacing), then the line before and after extending it by −600 and 600.
void PrintSlabSelfCheck();

}  // namespace bridge
