// The polyline reader: lists the model-space polylines of an existing DXF file with their
// colours, takes each magenta one in turn as the working polyline (reversed, then moved so that
// its new first vertex lies at the origin, reported before and after) and writes the last of
// them into "Drawing/Polyline.dxf".
#pragma once

#include "drawing/drawing_outcome.h"

#include <string>

namespace bridge {

inline constexpr char kPolylineDrawingFileName[] = "Polyline.dxf";

// The colour number of the polylines taken: magenta.
inline constexpr int kWorkingPolylineColour = 6;

// The routine behind the exported ReadPolyLine, which first installs the console layer. The
// file name is the path of the file to read (GBK), relative to the current directory or
// absolute. A file that cannot be opened is reported and the drawing still written; without a
// magenta polyline that has vertices the drawing holds no polyline, which is reported too.
// kWrittenWithProblems when the drawing was written but the file was not read clean: not read
// at all, an entity in it left out (its layer missing), a magenta polyline not taken, or none
// taken.
DrawingOutcome RunReadPolyLine(const std::string& gbkFileName);

}  // namespace bridge
