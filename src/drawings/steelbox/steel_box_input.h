// The parameter set of the steel box girder's cross sections: where the sections stand on the
// sheet, the girder's main dimensions across the bridge, the plate thicknesses and the spacings
// of the longitudinal stiffeners and of the small plates around the diaphragm openings.
//
// A plain value with fixed defaults, read once by the cross sections and never changed. All
// lengths and thicknesses are millimetres (drawing units); left and right follow the drawing's
// x axis. The box has three webs (left, centre, right) under a top plate with two cantilevers;
// the cross slopes of the top plate belong to the cross sections, not to this set.
#pragma once

#include "geometry/point.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace bridge {

// The girder's main dimensions.
struct SteelBoxDimensions {
    SteelBoxDimensions();

    double girderHeight;       // H at the crown, top plate's upper surface to bottom's underside
    double topWidth;           // top plate, edge to edge, horizontally
    double leftCantilever;     // top plate's left edge to the left web's centre line
    double rightCantilever;    // right web's centre line to the top plate's right edge
    double bracketDepthAtWeb;  // cantilever bracket depth at the web, below the upper surface
    double bracketDepthAtTip;  // bracket depth at its outer end; the outer closing plate's height
    double bottomWidth;        // bottom plate
    double outerPlateInset;    // top plate edge to the outer closing plate beneath it
    double bottomOverhang;     // bottom plate beyond the left web's centre line
};

// Plate thicknesses. The two lists give one value for the sections of even place (the first
// and the third) and one for those of odd place; they must hold two values each.
struct SteelBoxThicknesses {
    SteelBoxThicknesses();

    std::vector<double> topThicknesses;     // top plate
    std::vector<double> bottomThicknesses;  // bottom plate
    double webThickness;                    // all three webs
    double outerPlateThickness;             // outer closing plates
    double bracketDiaphragmThickness;       // cantilever bracket diaphragms
    double bracketBottomThickness;          // the brackets' sloping bottom (closing) plates
    double stiffenerThickness;              // handed to the web vertical stiffeners; not read
    double diaphragmThickness;              // diaphragms inside the box
    double ringThickness;                   // ring plates around the diaphragm openings
    double gridPlateThickness;              // plates of the grids on the full diaphragms
};

// What each spacing notation of the layout places; positions are running sums of its values
// from the start named here. The cantilever and box-half notations leave the last gap to the
// next web or edge unlisted.
enum StiffenerSpacing : std::size_t {
    kLeftCantileverFlats = 0,    // flat bars under the left cantilever, from the left edge
    kLeftCantileverBulbs = 1,    // bulb flats under the left cantilever, from the left edge
    kRightCantileverFlats = 2,   // flat bars under the right cantilever, out from the right web
    kRightCantileverBulbs = 3,   // bulb flats under the right cantilever, likewise
    kTopLeftBulbs = 4,           // bulb flats under the top plate, left half, from the left web
    kTopRightBulbs = 5,          // the same, right half, from the crown
    kBottomLeftFlats = 6,        // flat bars on the bottom plate, left half, from the left web
    kBottomRightFlats = 7,       // the same, right half, from the centre web
    kLeftWebFlats = 8,           // flat bars down the left web, from the upper surface's level
    kCentreWebFlats = 9,         // the same on the centre web
    kRightWebFlats = 10,         // the same on the right web
    kLeftOpeningLeftPlate = 11,  // left diaphragm: plate left of the opening (width, ribs)
    kLeftOpeningRightPlate = 12, // left diaphragm: plate right of the opening
    kRightOpeningLeftPlate = 13, // right diaphragm: plate left of the opening
    kRightOpeningRightPlate = 14,// right diaphragm: plate right of the opening
    kGridHeights = 15,           // grid plates' levels above the bottom plate's lower face
    kGridSpans = 16,             // grid: gap from the web, then the vertical plates' spacings
};
inline constexpr std::size_t kStiffenerSpacingCount = 17;

// The stiffener spacings and the shape of the web vertical stiffeners.
struct SteelBoxStiffenerLayout {
    SteelBoxStiffenerLayout();

    std::array<std::string, kStiffenerSpacingCount> spacings;  // indexed by StiffenerSpacing
    double stiffenerWidth;          // b, at the top, from the web face
    double stiffenerFootWidth;      // f
    double stiffenerChamferHeight;  // c
    double copeRadius;              // r
};

struct SteelBoxInput {
    // One origin per cross section: the left edge of the top plate's upper surface.
    explicit SteelBoxInput(std::vector<DL_VertexData> sectionOrigins);

    std::vector<DL_VertexData> sectionOrigins;
    SteelBoxDimensions geometry;
    SteelBoxThicknesses thicknesses;
    SteelBoxStiffenerLayout stiffeners;
};

}  // namespace bridge
