/*
 * Default constructors fill in a complete girder, so a SteelBoxInput needs only its section
 * origins.
 */
#include "drawings/steelbox/steel_box_input.h"

#include <utility>

namespace bridge {

// The widths must agree: 8500 less two cantilevers of 1500 leaves 5500 between the outer webs, and
// 50 beyond each makes 5600.
SteelBoxDimensions::SteelBoxDimensions()
    : girderHeight(1700.0),
      topWidth(8500.0),
      leftCantilever(1500.0),
      rightCantilever(1500.0),
      bracketDepthAtWeb(600.0),
      bracketDepthAtTip(295.0),
      bottomWidth(5600.0),
      outerPlateInset(30.0),
      bottomOverhang(50.0) {}

SteelBoxThicknesses::SteelBoxThicknesses()
    : topThicknesses{16.0, 20.0},
      bottomThicknesses{16.0, 20.0},
      webThickness(16.0),
      outerPlateThickness(10.0),
      bracketDiaphragmThickness(10.0),
      bracketBottomThickness(10.0),
      stiffenerThickness(10.0),
      diaphragmThickness(10.0),
      ringThickness(10.0),
      gridPlateThickness(10.0) {}

// Entries follow StiffenerSpacing's order; a missing one would still compile and leave the last
// string empty. 325+7*300 reaches 2425 of the 2750 half box, leaving 325 unlisted.
SteelBoxStiffenerLayout::SteelBoxStiffenerLayout()
    : spacings{"300",       "600+2*300", "1200",      "3*300",     "325+7*300", "325+7*300",
               "325+7*300", "325+7*300", "600+600",   "600+600",   "600+600",   "415+400",
               "400+415",   "415+400",   "400+415",   "400+850",   "250+400+2*725+400"},
      stiffenerWidth(160.0),
      stiffenerFootWidth(100.0),
      stiffenerChamferHeight(250.0),
      copeRadius(25.0) {}

// Inside the parentheses the name means the parameter, which is moved from.
SteelBoxInput::SteelBoxInput(std::vector<DL_VertexData> sectionOrigins)
    : sectionOrigins(std::move(sectionOrigins)) {}

}  // namespace bridge
