// The sample report: the mass per metre of a steel plate, the values of a spacing notation and
// the measures of a filleted open outline (where a point lies on it, the part between two
// points, its length, area, centroid height and second moment), printed on the console. Its
// drawing is opened and closed like every other, with no entity in it.
#pragma once

#include "drawing/drawing_outcome.h"

#include <string>

namespace bridge {

// The routine behind the exported DrawTest1, which first installs the console layer. Prints
// the report, then "多段线出图完毕..." once the drawing is closed. A drawing that cannot be
// opened ends the routine with nothing printed; one that cannot be written whole is not
// reported as done.
DrawingOutcome RunDrawTest1(const std::string& gbkFileName);

}  // namespace bridge
