// The arch-axis routine: reads "基本数据.tcl", solves the catenary, writes
// "Drawing/<file name>" and the coordinate workbook "Doc/拱轴线坐标表.xlsx".
#pragma once

#include "drawing/drawing_outcome.h"

#include <string>

namespace bridge {

inline constexpr char kArchParameterFileName[] = "基本数据.tcl";
inline constexpr char kArchDrawingFileName[] = "拱轴线.dxf";

// The routine behind the exported DrawArchAxis, which first installs the console layer.
// Parameters that cannot be read or fail their checks are reported on standard output; the
// drawing is then closed as a frame only and no workbook is written. kWrittenWhole when the
// drawing and the workbook were both written whole from accepted parameters, kNotWritten
// otherwise; the configuration's own reading is counted by RunDrawingRoutine.
DrawingOutcome RunArchAxisDrawing(const std::string& gbkFileName);

}  // namespace bridge
