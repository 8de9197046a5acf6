// The steel box girder drawing set: the girder elevation, the top and bottom plate plans and
// the four cross sections in one drawing, after a geometry self-check report on the console and
// a set of sample entities. Every input is a constant of the routine.
#pragma once

#include "drawing/drawing_outcome.h"

#include <string>

class DL_Dxf;
class DL_WriterA;

namespace bridge {

struct StartupGlobals;

// The routine's sheets, each built from the routine's constants and written at once, in the
// order the routine calls them.
void WriteSteelBoxElevation(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals);
void WriteSteelBoxPlatePlans(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals);
// The camber diagram is built with the girder; it has no write step.
void BuildSteelBoxCamberDiagram(const StartupGlobals& globals);
void WriteSteelBoxCrossSections(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals);

// The routine behind the exported DrawSteelBox, which first installs the console layer. A
// drawing that cannot be opened ends the routine before anything is printed or built; one
// that cannot be written whole is not reported as done.
DrawingOutcome RunSteelBoxDrawing(const std::string& gbkFileName);

}  // namespace bridge
