// Where the views of the steel box sheet stand: the cross sections in two rows of two at the
// left, the elevation, the top plate plan and the bottom plate plan stacked at their right.
// The fixed girder stands where it always stood; a girder that needs more room moves its views
// apart by as much as its own extents grow beyond the fixed girder's, so that the gaps between
// the views are never smaller than the fixed girder's.
#pragma once

#include "geometry/point.h"

#include <vector>

namespace bridge {

struct StartupGlobals;
struct SteelBoxGirder;

struct SteelBoxSheetLayout {
    DL_PointData elevation;                // O: the first abutment line on the top line
    DL_PointData topPlan;                  // the first girder end on the axis
    DL_PointData bottomPlan;
    DL_PointData camber;                   // the camber diagram's title (not written)
    std::vector<DL_VertexData> sections;   // D-D, C-C, B-B, A-A: the top plate's left edge
};

SteelBoxSheetLayout LayOutSteelBoxSheet(const SteelBoxGirder& girder, const StartupGlobals& globals);

}  // namespace bridge
