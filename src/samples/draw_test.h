// The sample sheet: one or a few of the annotation objects, the arc and circle records, a
// filleted square and the bar shape sketches, each built from fixed values and written at
// once into one drawing, with a few geometry values reported on the console on the way.
#pragma once

#include "drawing/drawing_outcome.h"

#include <string>

namespace bridge {

// The routine behind the exported DrawTest, which first installs the console layer. Every
// object takes the text style "标注" (the angle form of the bent bar the dimension style
// Dim25) and the scale 25. Prints the vertex at 0.8 of the sample arc, the sample circle, the
// text positions of the sample table and, once the drawing is closed, "绘图测试...". A drawing
// that cannot be opened ends the routine with nothing written or printed; one that cannot be
// written whole is not reported as done.
DrawingOutcome RunDrawTest(const std::string& gbkFileName);

}  // namespace bridge
