// The console program: draws the arch axis from "基本数据.tcl" in the current directory.
#include "drawings/arch/draw_arch_axis.h"
#include "platform/console.h"
#include "platform/standard_descriptors.h"

// Exits with 1 unless the drawing and the workbook were both made whole from a configuration
// that was read, so that a script can tell.
int main() {
    bridge::platform::OccupyClosedStandardDescriptors();
    const bool complete = bridge::DrawArchAxisCompletely(bridge::kArchDrawingFileName);
    bridge::platform::Pause();
    return complete ? 0 : 1;
}
