// The console program: draws the arch axis from "基本数据.tcl" in the current directory.
#include "bridgedraw.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/console.h"

int main() {
    DrawArchAxis(bridge::kArchDrawingFileName);
    bridge::platform::Pause();
    return 0;
}
