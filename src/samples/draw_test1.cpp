#include "samples/draw_test1.h"

#include "bridgedraw.h"
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "drawing/drawing_routine.h"
#include "geometry/corner_polyline.h"
#include "geometry/point.h"
#include "geometry/polyline.h"
#include "geometry/section_properties.h"
#include "geometry/spacing_notation.h"
#include "members/steel_plate.h"
#include "platform/console_streams.h"

#include <dl_dxf.h>

#include <vector>

namespace bridge {
namespace {

// A plate 8500 wide and 12 thick standing on its bottom right corner at the origin.
void PrintPlateMassPerLength() {
    const Tam::SteelPlatePro plate(DL_PointData(0.0, 0.0, 0.0), 8500.0, 12.0, 10000.0, "Q345",
                                   Tam::kAnchorBottomRightCorner);
    platform::Out() << "钢板的线密度是:" << plate.GetMassPerLength() << "kg/m" << std::endl;
}

void PrintSpacingValues() {
    for (double value : ParseSpacingNotation("500+3*600+325")) platform::Out() << value << std::endl;
}

// An open chain of five corner points; its three corners take the fillet radii 6, 8 and 8
// (the list's last two values have no corner to go to).
PolyLine FilletedOutline() {
    const std::vector<DL_VertexData> points = {
        DL_VertexData(0.0, 0.0, 0.0, 0.0), DL_VertexData(61.856, 0.0, 0.0, 0.0),
        DL_VertexData(12.0, 28.785, 0.0, 0.0), DL_VertexData(12.0, 200.0, 0.0, 0.0),
        DL_VertexData(0.0, 200.0, 0.0, 0.0)};
    const std::vector<double> radii = {6.0, 8.0, 8.0, 0.0, 0.0};
    return PolyLine(CornerPolyLine(points, radii, kOpenPolyline));
}

// Where the point ptdes1 lies on the outline; returns the length along the outline to it, 0
// when it is on no segment.
double PrintPointLocation(const PolyLine& outline) {
    const DL_PointData ptdes1(29.23205, 18.83586, 0.0);
    int segment = 0;
    if (!outline.FindSegment(ptdes1, segment)) {
        platform::Out() << "ptdes1点不在多段线上，请重新输入..." << std::endl;
        return 0.0;
    }
    platform::Out() << "ptdes1点在多段线上的第" << static_cast<unsigned>(segment) << "段。" << std::endl;
    return outline.LengthToPoint(ptdes1);
}

// The part of the outline between two points on the fillet at (12, 200).
void PrintPartBetweenPoints(const PolyLine& outline) {
    const std::vector<DL_VertexData> part = outline.VerticesBetween(
        DL_PointData(11.4796, 194.83825, 0.0), DL_PointData(7.65356, 199.11699, 0.0));
    for (const DL_VertexData& vertex : part) {
        platform::Out() << "X=" << vertex.x << ",Y=" << vertex.y << ",Bulge=" << vertex.bulge << std::endl;
    }
}

// The outline's section measures, its vertex list read as a closed outline.
void PrintMeasures(const PolyLine& outline, double lengthToPoint) {
    platform::Out() << "从起点到指定点ptdes1的距离为" << lengthToPoint << std::endl;
    platform::Out() << "The number of keypoints is: " << static_cast<unsigned>(outline.GetCornerCount())
                    << std::endl;
    platform::Out() << "The total lenght is: " << outline.GetLength() << std::endl;
    const std::vector<DL_VertexData> vertices = outline.GetVertices();
    platform::Out() << "The area of polyline is: " << PolylineArea(vertices) << std::endl;
    platform::Out() << "The Centriod of polyline is: " << PolylineCentroid(vertices).y << std::endl;
    platform::Out() << "The Moment of inertia of polyline is: " << PolylineIx(vertices) << std::endl;
}

}  // namespace

DrawingOutcome RunDrawTest1(const std::string& gbkFileName) {
    Globals();  // the start-up globals are built before anything else, as in every routine
    DL_Dxf dxf;
    DL_WriterA* dw = nullptr;
    if (!OpenDrawing(dxf, dw, gbkFileName)) return DrawingOutcome::kNotWritten;
    const UnclosedDrawingGuard unclosed(dw);
    PrintPlateMassPerLength();
    PrintSpacingValues();
    const PolyLine outline = FilletedOutline();
    const double lengthToPoint = PrintPointLocation(outline);
    PrintPartBetweenPoints(outline);
    PrintMeasures(outline, lengthToPoint);
    if (!CloseDrawing(dxf, dw)) return DrawingOutcome::kNotWritten;
    platform::Out() << "多段线出图完毕..." << std::endl;
    return DrawingOutcome::kWrittenWhole;
}

}  // namespace bridge

extern "C" void DrawTest1(const char* fileName) {
    bridge::RunDrawingRoutine("DrawTest1", fileName, bridge::RunDrawTest1);
}
