// The steel box girder drawing set: the girder elevation, the top and bottom plate plans and
// the four cross sections in one drawing, after a geometry self-check report on the console and
// a set of sample entities. The girder is the fixed one, or that of 钢箱梁数据.ini in the
// current directory.
#pragma once

#include "drawing/drawing_outcome.h"

#include <string>

class DL_Dxf;
class DL_WriterA;

namespace bridge {

struct StartupGlobals;
struct SteelBoxGirder;
struct SteelBoxSheetLayout;

// The routine's sheets of a girder, each built and written at once at its place of the layout,
// in the order the routine calls them.
void WriteSteelBoxElevation(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals,
                            const SteelBoxGirder& girder, const SteelBoxSheetLayout& layout);
void WriteSteelBoxPlatePlans(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals,
                             const SteelBoxGirder& girder, const SteelBoxSheetLayout& layout);
// The camber diagram is built with the girder; it has no write step.
void BuildSteelBoxCamberDiagram(const StartupGlobals& globals, const SteelBoxGirder& girder,
                                const SteelBoxSheetLayout& layout);
void WriteSteelBoxCrossSections(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals,
                                const SteelBoxGirder& girder, const SteelBoxSheetLayout& layout);

// The routine behind the exported DrawSteelBox, which first installs the console layer. A
// drawing that cannot be opened ends the routine before anything is printed or built; one
// that cannot be written whole is not reported as done. A refused girder file prints the
// self-check, every refusal and a closing line, and leaves the drawing with its frame only.
DrawingOutcome RunSteelBoxDrawing(const std::string& gbkFileName);

}  // namespace bridge
