/*
 * Takes one slab sheet from a file name to a closed DXF drawing. The exported C function hands the
 * routine to RunDrawingRoutine; the routine opens the drawing, prints the self-check, reads the
 * slab's inputs, builds a SlabBridgeDrawing from them and passes it to the write steps before
 * closing. The write steps and the closing share the writer that OpenDrawing sets, so opening must
 * come first and closing last. A refused parameter file or value branches off before the slab is
 * built, and that branch closes the drawing too.
 */
#include "drawings/slab/draw_slab_bridge.h"

#include "bridgedraw.h"
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "drawing/drawing_routine.h"
#include "drawings/slab/slab_bridge.h"
#include "drawings/slab/slab_parameters.h"
#include "geometry/line_arc.h"
#include "geometry/plane_geometry.h"
#include "platform/console_streams.h"

#include <dl_dxf.h>

#include <vector>

namespace bridge {
namespace {

// The nineteen write steps in the order of the sheet, each on its layers.
void WriteSlabBridge(const SlabBridgeDrawing& slab, DL_Dxf& dxf, DL_WriterA* dw) {
    const LayerRecords& layers = Globals().layers;
    slab.DrawViewTitles(dxf, dw, layers.text, layers.tendon, layers.dimension);
    // The two outlines land on different layers: the elevation on the text layer, the section on
    // the tendon layer.
    slab.DrawOutlines(dxf, dw, layers.text, layers.tendon);
    slab.DrawLines(dxf, dw, layers.centreLine);
    slab.DrawLabels(dxf, dw, layers.dimension, layers.text);
    slab.DrawSectionRebarDots(dxf, dw, layers.tendon);
    slab.DrawTopBarPolyline(dxf, dw, layers.tendon);
    slab.DrawUBarPolyline(dxf, dw, layers.tendon);
    slab.DrawRectangles(dxf, dw, layers.tendon);
    slab.DrawSectionFanMarks(dxf, dw, layers.dimension, layers.text);
    slab.DrawSectionArrowMarks(dxf, dw, layers.dimension, layers.text);
    slab.DrawTexts(dxf, dw, layers.text);
    slab.DrawElevationRebarDotsAndLines(dxf, dw, layers.tendon);
    slab.DrawDimensions(dxf, dw, layers.dimension);
    slab.DrawElevationFanMarks(dxf, dw, layers.dimension, layers.text);
    slab.DrawElevationArrowMarksAndLabelRows(dxf, dw, layers.dimension, layers.text);
    slab.DrawSectionMark(dxf, dw, layers.tendon, layers.text);
    slab.DrawBarSketches(dxf, dw, layers.dimension, layers.text, layers.tendon);
    // With this argument order the table texts go on the text layer, the first underline and the
    // outline on tendon, the second underline and the grid on dimension.
    slab.DrawTables(dxf, dw, layers.dimension, layers.text, layers.tendon);
    slab.DrawNotes(dxf, dw, layers.text);
}

// A slab refused, or a parameter file that cannot be used: the drawing keeps only its frame.
DrawingOutcome CloseFrameOnly(DL_Dxf& dxf, DL_WriterA*& dw) {
    platform::Out() << "板梁未出图：图纸中只有图框。" << std::endl;
    // The result is not needed: the outcome is kNotWritten whether or not the closing succeeds.
    CloseDrawing(dxf, dw);
    return DrawingOutcome::kNotWritten;
}

}  // namespace

void PrintSlabSelfCheck() {
    const LineData line(DL_PointData(0, 0, 0), DL_PointData(520, 0, 0));
    std::vector<DL_PointData> points;
    int count = 0;
    // 520 is four spacings of 120 with 40 over, and 40 is under the limit of 50, so this division
    // exercises the shared remainder.
    DivideLine(line.GetStartPoint(), line.GetEndPoint(), 120, count, points, kKeepBothEnds, 50,
               true);
    platform::Out() << "划分后的点数为：" << static_cast<unsigned>(count) << std::endl;
    for (const DL_PointData& point : points) platform::Out() << point << std::endl;
    platform::Out() << "直线的信息是：" << line << std::endl;
    LineData extended = line;
    extended.Extend(-600);
    extended.Extend(600);
    platform::Out() << "直线增加600的信息是：" << extended << std::endl;
}

DrawingOutcome RunSlabBridgeDrawing(const std::string& gbkFileName) {
    const StartupGlobals& globals = Globals();
    DL_Dxf dxf;
    DL_WriterA* dw = nullptr;
    if (!OpenDrawing(dxf, dw, gbkFileName)) return DrawingOutcome::kNotWritten;
    // Declared after dxf and dw, so on each later return it is destroyed before either of them.
    const UnclosedDrawingGuard unclosed(dw);

    const SlabTextStyles styles = {globals.styles.title, globals.styles.subtitle,
                                   globals.styles.annotation};
    PrintSlabSelfCheck();

    // The slab of the parameter file, if there is one; the fixed slab, silently, if not.
    const ParameterFile file = ParameterFile::Read(kSlabParameterFileName);
    // Called before the state is tested, so a refused file is reported as well. The count is kept
    // for the end, where it only chooses between the two written outcomes.
    const int reportedLines = file.Report();
    if (file.GetState() == ParameterFile::State::kRefused) return CloseFrameOnly(dxf, dw);
    ParameterReads reads(file);
    const SlabBridgeInputs inputs = ReadSlabBridgeInputs(reads);
    // Refusals gather in reads while the inputs are read, so this test has to follow
    // ReadSlabBridgeInputs.
    if (reads.Refused()) {
        reads.PrintRefusals();
        return CloseFrameOnly(dxf, dw);
    }
    reads.PrintTakenValues();

    const SlabBridgeDrawing slab(inputs.dimensions, inputs.barTypes, inputs.covers, inputs.layout,
                                 inputs.origin, globals.dimStyles.Dim25, styles);
    WriteSlabBridge(slab, dxf, dw);
    platform::Out() << "绘图完毕..." << std::endl;
    // A drawing that could not be written whole is not reported as done: CloseDrawing's
    // message stands alone.
    if (!CloseDrawing(dxf, dw)) return DrawingOutcome::kNotWritten;
    platform::Out() << "板梁出图完毕..." << std::endl;
    return reportedLines > 0 ? DrawingOutcome::kWrittenWithProblems : DrawingOutcome::kWrittenWhole;
}

}  // namespace bridge

extern "C" void DrawSlabBridge(const char* fileName) {
    bridge::RunDrawingRoutine("DrawSlabBridge", fileName, bridge::RunSlabBridgeDrawing);
}
