#include "samples/draw_test.h"

#include "annotation/label.h"
#include "annotation/symbol.h"
#include "annotation/table.h"
#include "annotation/text.h"
#include "bridgedraw.h"
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "drawing/drawing_routine.h"
#include "geometry/bulge_segment.h"
#include "geometry/corner_polyline.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"
#include "geometry/polyline.h"
#include "members/bar_sketch.h"
#include "members/rebar.h"
#include "platform/console_streams.h"

#include <dl_dxf.h>

#include <cmath>
#include <vector>

namespace bridge {
namespace {

// Every object of the sheet is drawn at 1:25.
constexpr unsigned kSampleScale = 25;

// The two reference points of the sheet: the origin O and the base Q of the bar sketches.
const DL_PointData kOrigin(0.0, 0.0, 0.0);
const DL_PointData kSketchBase(2000.0, 2000.0, 0.0);

// The sample gradient 80 : 300, as rise and run and as the bend angle of the angle form.
constexpr double kSampleRise = 80.0;
constexpr double kSampleRun = 300.0;
const double kSampleBendAngle = std::atan(0.26666666666666666);  // radians

// What every step draws with: the document, its writer and the start-up globals.
struct Sheet {
    DL_Dxf& dxf;
    DL_WriterA* dw;
    const StartupGlobals& globals;

    const DL_StyleData& Style() const { return globals.styles.annotation; }
    const LayerRecords& Layers() const { return globals.layers; }
};

// A break line over (0, 2000)–(1000, 2000) with the text "900" beside it. The label writes
// only its text, so the break line itself is written once, after it.
void WriteBreakLineSample(const Sheet& sheet) {
    LineData line(kOrigin, DL_PointData(1000.0, 0.0, 0.0));
    line.Move(DL_PointData(0.0, 2000.0, 0.0));
    const BreakLine breakLine(line, 0.4, 40.0, 17.5);
    LineworkLabel label(breakLine, "900", kSampleScale, sheet.Style(), 0.5, false, true, false);
    label.MakeUpright();
    const LayerRecords& layers = sheet.Layers();
    label.Draw(sheet.dxf, sheet.dw, layers.tendon, layers.dimension, layers.dimension);
    breakLine.Draw(sheet.dxf, sheet.dw, layers.tendon, layers.dimension);
}

// A text, a second one placed after it, one text height and a third lower, reading
// downwards, and the second turned half a turn in place.
void WriteTextSamples(const Sheet& sheet) {
    const TextEntity first(DL_PointData(100.0, 100.0, 0.0), "测试文字", kSampleScale,
                           sheet.Style(), 0.0);
    TextEntity second = first.Copy();
    second.Translate(DL_PointData(first.Width(), -1.35 * first.Height(), 0.0));
    second.SetText("新的测试文字");
    second.SetAngleFromDirection(DL_PointData(0.0, -1.0, 0.0));
    TextEntity third = second.Copy();
    third.Flip();
    for (const TextEntity& text : {first, second, third}) {
        text.Draw(sheet.dxf, sheet.dw, sheet.Layers().dimension);
    }
}

// Two arcs of 45° about (1000, 100); the inner one as a polyline arc segment with its length
// label. Prints the vertex at 0.8 of the segment's length, without a line end.
void WriteArcSamples(const Sheet& sheet) {
    const DL_PointData centre(1000.0, 100.0, 0.0);
    const ArcData inner(centre, 500.0, 0.0, 45.0);
    const ArcData outer(centre, 600.0, 0.0, 45.0);
    const LayerRecords& layers = sheet.Layers();
    outer.Draw(sheet.dxf, sheet.dw, layers.dimension);
    const ArcSegment segment(inner);
    const SegmentLengthLabel label(segment, kSampleScale, sheet.Style(), true, false, 0.1);
    label.Draw(sheet.dxf, sheet.dw, layers.dimension, layers.tendon);
    segment.Draw(sheet.dxf, sheet.dw, layers.tendon);
    platform::Out() << segment.PointAtFraction(0.8);
}

// A line written on its own, then again by its measured length label.
void WriteLineSample(const Sheet& sheet) {
    const LineData line(DL_PointData(3000.0, 2000.0, 0.0), DL_PointData(2000.0, 2000.0, 0.0));
    const LayerRecords& layers = sheet.Layers();
    line.Draw(sheet.dxf, sheet.dw, layers.tendon);
    const LineLengthLabel label(line, kSampleScale, sheet.Style(), 0.5, true, true, 0.1);
    label.Draw(sheet.dxf, sheet.dw, layers.dimension, layers.tendon, layers.dimension);
}

// A circle, printed on a line of its own.
void WriteCircleSample(const Sheet& sheet) {
    const CircleData circle(DL_PointData(3000.0, 2000.0, 0.0), 300.0);
    platform::Out() << std::endl << circle << std::endl;
    circle.Draw(sheet.dxf, sheet.dw, sheet.Layers().tendon);
}

// A grid of 10 × 10 cells at O; building it prints the cell text positions.
void WriteTableSample(const Sheet& sheet) {
    const Table table(10, 10, 6.0, 4.0, kOrigin, sheet.Style(), kSampleScale);
    const LayerRecords& layers = sheet.Layers();
    table.Draw(sheet.dxf, sheet.dw, layers.text, layers.dimension, layers.tendon);
}

void WriteValueLabelSample(const Sheet& sheet) {
    const ValueLabel label(DL_PointData(2000.0, 0.0, 0.0), DL_PointData(3000.0, 0.0, 0.0),
                           kSampleScale, sheet.Style(), 1.0);
    label.Draw(sheet.dxf, sheet.dw, sheet.Layers().text, sheet.Layers().tendon);
}

// A 400 square with a fillet of radius 100 at every corner, and the length of every piece.
void WriteFilletedSquareSample(const Sheet& sheet) {
    const std::vector<DL_VertexData> corners = {
        DL_VertexData(-2000.0, -2000.0, 0.0, 0.0), DL_VertexData(-1600.0, -2000.0, 0.0, 0.0),
        DL_VertexData(-1600.0, -1600.0, 0.0, 0.0), DL_VertexData(-2000.0, -1600.0, 0.0, 0.0)};
    const PolyLine square(CornerPolyLine(corners, 100.0, kClosedPolyline));
    const PolylineLengthLabels labels(square, kSampleScale, sheet.Style(), true, false);
    const LayerRecords& layers = sheet.Layers();
    square.Draw(sheet.dxf, sheet.dw, layers.tendon);
    labels.Draw(sheet.dxf, sheet.dw, layers.text, layers.tendon);
}

// The bar sketches take the text layer, the bar layer and the annotation layer.
template <typename Sketch>
void WriteSketch(const Sheet& sheet, const Sketch& sketch) {
    const LayerRecords& layers = sheet.Layers();
    sketch.Draw(sheet.dxf, sheet.dw, layers.text, layers.tendon, layers.dimension);
}

// A bar of 3100 with legs of 100 down, longer than the 3000 drawn: shortened with a break.
void WriteLeggedBarSample(const Sheet& sheet) {
    const RebarItem item("3", sheet.globals.bars.HRB400_25, 330.0, 44);
    WriteSketch(sheet, LeggedBarSketch(kSketchBase + DL_PointData(1000.0, 1000.0), 3100.0, 100.0,
                                       item, sheet.Style(), kSampleScale, false, 3000.0, 8.0));
}

// One slope triangle and three copies of it, each moved and turned to another quadrant.
void WriteSlopeTriangleSamples(const Sheet& sheet) {
    const SlopeTriangle first(kSketchBase + DL_PointData(2000.0, 2000.0), kSampleRise, kSampleRun,
                              kLegsUpLeft, kSampleScale, sheet.Style());
    const struct {
        DL_PointData offset;  // from Q
        SlopeQuadrant quadrant;
    } copies[] = {
        {DL_PointData(2500.0, 2000.0), kLegsUpRight},
        {DL_PointData(2000.0, 1500.0), kLegsDownLeft},
        {DL_PointData(2500.0, 1500.0), kLegsDownRight},
    };
    std::vector<SlopeTriangle> triangles = {first};
    for (const auto& copy : copies) {
        SlopeTriangle moved = first;
        moved.MoveTo(kSketchBase + copy.offset);
        moved.SetQuadrant(copy.quadrant);
        triangles.push_back(moved);
    }
    for (const SlopeTriangle& triangle : triangles) {
        triangle.Draw(sheet.dxf, sheet.dw, sheet.Layers().dimension, sheet.Layers().text);
    }
}

// A bent bar in each of its four directions, its gradient shown first by a slope triangle,
// then by an angle dimension.
void WriteBentBarSamples(const Sheet& sheet) {
    const RebarItem item("6", sheet.globals.bars.HRB400_12, 48.0, 98);
    const std::vector<double> lengths = {60.0, 420.0};
    const struct {
        DL_PointData slopeMarkOffset;  // from Q
        DL_PointData angleOffset;      // from Q
        BentBarDirection direction;
    } bars[] = {
        {DL_PointData(1000.0, 3000.0), DL_PointData(1000.0, 6000.0), kBentDownSlopingLeft},
        {DL_PointData(2500.0, 3000.0), DL_PointData(2500.0, 6000.0), kBentDownSlopingRight},
        {DL_PointData(1000.0, 3500.0), DL_PointData(1000.0, 7000.0), kBentUpSlopingLeft},
        {DL_PointData(2500.0, 3500.0), DL_PointData(2500.0, 7000.0), kBentUpSlopingRight},
    };
    for (const auto& bar : bars) {
        WriteSketch(sheet, BentBarSketch(kSketchBase + bar.slopeMarkOffset, lengths, kSampleRise,
                                         kSampleRun, bar.direction, item, sheet.Style(),
                                         kSampleScale));
    }
    for (const auto& bar : bars) {
        WriteSketch(sheet, BentBarSketch(kSketchBase + bar.angleOffset, lengths, kSampleBendAngle,
                                         bar.direction, item, sheet.globals.dimStyles.Dim25,
                                         kSampleScale));
    }
}

// A stirrup of each kind: lapped ends, then hooked ends.
void WriteStirrupSamples(const Sheet& sheet) {
    const RebarItem item("7", sheet.globals.bars.HPB300_10, 106.0, 539);
    const std::vector<double> lengths = {235.0, 295.0, 100.0};
    WriteSketch(sheet, HookedBarSketch(kSketchBase + DL_PointData(4000.0, 3000.0), lengths,
                                       kLappedStirrup, item, sheet.Style(), kSampleScale));
    WriteSketch(sheet, HookedBarSketch(kSketchBase + DL_PointData(4000.0, 2000.0), lengths,
                                       kHookedStirrup, item, sheet.Style(), kSampleScale));
}

}  // namespace

DrawingOutcome RunDrawTest(const std::string& gbkFileName) {
    const StartupGlobals& globals = Globals();
    DL_Dxf dxf;
    DL_WriterA* dw = nullptr;
    if (!OpenDrawing(dxf, dw, gbkFileName)) return DrawingOutcome::kNotWritten;
    const UnclosedDrawingGuard unclosed(dw);
    const Sheet sheet{dxf, dw, globals};
    WriteBreakLineSample(sheet);
    WriteTextSamples(sheet);
    WriteArcSamples(sheet);
    WriteLineSample(sheet);
    WriteCircleSample(sheet);
    WriteTableSample(sheet);
    WriteValueLabelSample(sheet);
    WriteFilletedSquareSample(sheet);
    WriteLeggedBarSample(sheet);
    WriteSlopeTriangleSamples(sheet);
    WriteBentBarSamples(sheet);
    WriteStirrupSamples(sheet);
    if (!CloseDrawing(dxf, dw)) return DrawingOutcome::kNotWritten;
    platform::Out() << "绘图测试..." << std::endl;
    return DrawingOutcome::kWrittenWhole;
}

}  // namespace bridge

extern "C" void DrawTest(const char* fileName) {
    bridge::RunDrawingRoutine("DrawTest", fileName, bridge::RunDrawTest);
}
