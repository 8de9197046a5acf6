/*
 * Prints a numeric self-check of the geometry records and writes a set of sample entities into the
 * drawing. The check functions work on fixed local values and send their results to the report,
 * while the sample functions build an object and draw it through the DXF writer on layers taken
 * from the globals. RunSelfCheckAndSamples calls them one after another, so its call order fixes
 * both the order of the report lines and the order of the entities. The pair of arcs is built
 * once, then reported and used as the borders of the region outline.
 */
#include "drawings/steelbox/steel_box_samples.h"

#include "annotation/dimension.h"
#include "annotation/hatch.h"
#include "annotation/label.h"
#include "annotation/symbol.h"
#include "drawing/configuration.h"
#include "geometry/bulge_segment.h"
#include "geometry/corner_polyline.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"
#include "geometry/polyline.h"
#include "platform/console_streams.h"

#include <dl_dxf.h>

#include <cmath>
#include <vector>

namespace bridge {
namespace {

// Serves both to print an angle in degrees and to form the bulge of the sample arcs.
constexpr double kPi = 3.141592653589793;

// ---- the self-check report ----

void PrintEnds(const char* startLabel, const char* endLabel, const LineData& line) {
    platform::Out() << startLabel << line.GetStartPoint() << std::endl;
    platform::Out() << endLabel << line.GetEndPoint() << std::endl;
}

// The line (0, 0)–(100, 100) through reversal, rotation, offsets and a move; every operation
// is undone before the next one, except the final move.
void PrintLineChecks() {
    LineData line(DL_PointData(0, 0, 0), DL_PointData(100, 100, 0));
    platform::Out() << "直线段的中点为：" << line.GetMidPoint() << std::endl;
    PrintEnds("修改前直线段的起点为：", "修改前直线段的终点为：", line);
    line.Reverse();
    PrintEnds("修改后直线段的起点为：", "修改后直线段的终点为：", line);
    // Turned back so that the angles below are taken from (0, 0) towards (100, 100).
    line.Reverse();
    platform::Out() << "直线段形成的绝对角度（以弧度值计）为：" << line.GetAbsoluteAngle() << std::endl;
    platform::Out() << "直线段形成的实际角度（以弧度值计）为：" << line.GetAngle() << std::endl;
    line.Rotate(45);
    PrintEnds("旋转后直线段的起点为：", "旋转后直线段的终点为：", line);
    line.Rotate(-45);
    // Taken once the rotation is undone, so direction and normal belong to the original line; the
    // unit direction is about (0.707, 0.707), up to rounding.
    const LineData copy = line.Copy();
    platform::Out() << "直线段的单位方向向量：" << copy.GetDirection() << std::endl;
    platform::Out() << "直线段的单位法向向量：" << copy.GetNormal() << std::endl;
    PrintEnds("重置后直线段的起点为：", "重置后直线段的终点为：", line);
    line.Offset(100);
    PrintEnds("偏移后直线段的起点为：", "偏移后直线段的终点为：", line);
    line.Offset(-100);
    PrintEnds("往回偏移后直线段的起点为：", "往回偏移后直线段的终点为：", line);
    // This move stays in force: the last two reports show the line from (-100, 0) to (0, 100).
    line.Move(DL_PointData(-100, 0, 0));
    PrintEnds("直线段平移后的起点为：", "直线段平移后的终点为：", line);
    platform::Out() << "直线段的信息为：" << line << std::endl;
}

// The circle form stands on a line of its own under its label.
void PrintCircleChecks() {
    CircleData circle(DL_PointData(0, 0, 0), 500);
    platform::Out() << "圆移动前的信息：" << std::endl << circle << std::endl;
    circle.Move(200, 200, 0);
    platform::Out() << "圆移动后的信息：" << std::endl << circle << std::endl;
    circle.Scale(2.0);
    platform::Out() << "圆移动后进行缩放后的信息：" << std::endl << circle << std::endl;
    // Area, perimeter and moment of inertia are read after the move and the scaling, so they
    // describe the scaled circle and not the one of radius 500.
    platform::Out() << "圆的面积为：" << circle.GetArea() << std::endl;
    platform::Out() << "圆的周长为：" << circle.GetPerimeter() << std::endl;
    platform::Out() << "圆的惯性矩为：" << circle.GetMomentOfInertia() << std::endl;
}

// The measures of a straight segment (bulge tan 0), which are those of its chord.
void PrintSegmentChecks() {
    // The zero bulge sends the measures down their straight branch: chord and arc length are both
    // √20000 ≈ 141.42, the perimeter is twice that, angle, radius, height and areas are 0, and
    // centre and arc midpoint both fall on the chord midpoint (-50, 50).
    const BulgeSegment segment(DL_VertexData(0, 0, 0, std::tan(0.0)), DL_VertexData(-100, 100, 0, 0));
    platform::Out() << "以下是测试代码..." << std::endl;
    platform::Out() << "弓形的弦长=" << segment.GetChordLength() << std::endl;
    // GetCentralAngle returns radians; the report shows degrees.
    platform::Out() << "弓形的圆心角=" << segment.GetCentralAngle() * 180 / kPi << std::endl;
    platform::Out() << "弓形的半径R=" << segment.GetRadius() << std::endl;
    platform::Out() << "弓形的弧长=" << segment.GetArcLength() << std::endl;
    platform::Out() << "弓形的周长=" << segment.GetPerimeter() << std::endl;
    platform::Out() << "弓形的高度h=" << segment.GetHeight() << std::endl;
    platform::Out() << "扇形的面积=" << segment.GetSectorArea() << std::endl;
    platform::Out() << "弓形的面积=" << segment.GetSegmentArea() << std::endl;
    platform::Out() << "弓形的圆心点=" << segment.GetCentre() << std::endl;
    platform::Out() << "弓形的圆弧中心点=" << segment.GetArcMidPoint() << std::endl;
}

// Runs the compound operators on one point in sequence, each starting from the result of the one
// before, so changing a step shifts the printed values after it.
void PrintPointChecks() {
    const DL_PointData point1(0, 0, 0);
    const DL_PointData point2(1, 0, 0);
    DL_PointData point3 = point1;
    platform::Out() << "point1 的信息是:" << point1 << std::endl;
    platform::Out() << "point2 的信息是:" << point2 << std::endl;
    platform::Out() << "point3 的信息是:" << point3 << std::endl;
    // (0, 0) becomes (100, 200), and the subtraction below takes it to (-100, -100).
    point3 += DL_PointData(100, 200, 0);
    platform::Out() << "point3 进行自加后的信息是:" << point3 << std::endl;
    point3 -= DL_PointData(200, 300, 0);
    platform::Out() << "point3 进行自减后的信息是:" << point3 << std::endl;
    // Gives (-500, -500); the division by the same factor then returns to (-100, -100).
    point3 *= 5.0;
    platform::Out() << "point3 进行自乘后的信息是:" << point3 << std::endl;
    point3 /= 5.0;
    platform::Out() << "point3 进行自除后的信息是:" << point3 << std::endl;
    // Replaces the accumulated value entirely, so the last line shows (1, 0, 0).
    point3 = point2;
    platform::Out() << "point3 将point2进行赋值后的信息是:" << point3 << std::endl;
}

// Assignment from a point drops the bulge; the arithmetic operators act on the coordinates and
// keep it.
void PrintVertexChecks() {
    DL_VertexData vpt1(10, 10, 0, 100.1);
    const DL_VertexData vpt2(200, 200, 0, 2.0);
    const DL_VertexData vpt3 = vpt2;
    DL_VertexData vpt4 = vpt2;
    const DL_PointData p(220, 220, 0);
    // Leaves the coordinates (220, 220) of the plain point, where the vertex had the bulge 2.0
    // before.
    vpt4 = p;
    platform::Out() << "DL_VertexData vpt4 的信息：" << vpt4 << std::endl;
    // Assigning a whole vertex, unlike a point, brings the bulge 2.0 back along with (200, 200).
    vpt4 = vpt3;
    platform::Out() << "DL_VertexData vpt4 的信息：" << vpt4 << std::endl;
    // (10, 10) - (200, 200) = (-190, -190), doubled to (-380, -380) and negated to (380, 380); the
    // bulge 100.1 goes through unchanged.
    vpt1 -= vpt2;
    vpt1 *= 2.0;
    -vpt1;  // the in-place negation
    platform::Out() << "DL_VertexData vpt1 的信息：" << vpt1 << std::endl;
    // A copy, so vpt1 keeps its value: (380, 380) - (220, 220) = (160, 160), which the negation
    // turns into (-160, -160).
    DL_VertexData shifted = vpt1;
    shifted -= p;
    -shifted;
    platform::Out() << "DL_VertexData vpt1 的信息：" << shifted << std::endl;
}

// Writes the heading and then one vertex per line, in the order in which the polyline stores them.
void PrintVertices(const char* heading, const PolyLine& polyline) {
    platform::Out() << heading << std::endl;
    for (const DL_VertexData& vertex : polyline.GetVertices()) platform::Out() << vertex << std::endl;
}

// ---- the samples ----

// 1: the text "G2" at 0.3 along the line, perpendicular, on the right, with line and leader.
void WriteLengthLabelSample(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals) {
    // Moved below by -10000 in x, so the measured line runs from (-10000, 0) to (-9000, 1000).
    LineData line(DL_PointData(0, 0), DL_PointData(1000, 1000));
    line.Move(DL_PointData(-10000, 0));
    // The end points are read after the move, so the label follows the moved line. The cast drops
    // a fractional part of the drawing scale.
    const LineLengthLabel label("G2", line.GetStartPoint(), line.GetEndPoint(),
                                static_cast<unsigned>(globals.dimStyles.Dim100.drawingScale),
                                globals.styles.annotation, 0.3, true, true, true, true, true);
    const LayerRecords& layers = globals.layers;
    label.Draw(dxf, dw, layers.text, layers.text, layers.dimension);
}

// 2: a filleted square and its offset are listed, not written; the hatch is a circle with three
// small circles, whose radius 200 each centre carries as its bulge.
void WriteBrickHatchSample(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals) {
    // The corners run counter-clockwise and have zero bulge; the arcs come from the corner radius
    // 2000 passed to CornerPolyLine below.
    const std::vector<DL_VertexData> corners = {DL_VertexData(0, 0, 0, 0), DL_VertexData(10000, 0, 0, 0),
                                                DL_VertexData(10000, 10000, 0, 0),
                                                DL_VertexData(0, 10000, 0, 0)};
    const PolyLine square(CornerPolyLine(corners, 2000.0, kClosedPolyline));
    const PolyLine a = square;
    // Offset changes the polyline in place, so it works on a copy of its own and the first listing
    // still shows the outline before the offset.
    PolyLine b = square;
    b.Offset(1000.0);

    const double smallRadius = 200;
    const DL_PointData c0(-50000, -50000);
    // The centres lie 400 apart, twice the radius 200, so neighbouring circles just touch. The row
    // reaches 600 from c0 and stays well inside the outer circle of radius 2000.
    const std::vector<DL_VertexData> smallCircles = {
        DL_VertexData(c0, smallRadius), DL_VertexData(c0 + DL_PointData(400, 0), smallRadius),
        DL_VertexData(c0 - DL_PointData(400, 0), smallRadius)};
    const CircleData outer(c0, 2000);

    PrintVertices("打印新生成的Vertex:", a);
    PrintVertices("打印偏移后的Vertex:", b);
    Hatch::FromCircles(outer, smallCircles, 50.0, 45.0, kBrickPattern).Draw(dxf, dw, globals.layers.tendon);
    platform::Out() << "测试" << std::endl;
}

// 3: one leader label per angle, the bubble showing the angle.
void WriteLeaderLabelSamples(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals) {
    // Keeps the angle and the text shown for it in one row; the two are not derived from each
    // other, so a changed angle needs its text changed too.
    struct LeaderSample {
        double angle;
        const char* bubble;
    };
    const LeaderSample samples[] = {{90, "90"}, {160, "160"}, {210, "210"}, {270, "270"}};
    std::vector<Tam::Label_Sample> labels;
    for (const LeaderSample& sample : samples) {
        // The four labels share the point (-5000, -5000) and the same two texts; only the angle
        // and the bubble text tell them apart.
        labels.emplace_back(DL_PointData(-5000, -5000), globals.styles.annotation, 100u, sample.angle,
                            "上层文字", "下层文字", sample.bubble, 15.0, false);
    }
    for (const Tam::Label_Sample& label : labels) {
        label.Draw(dxf, dw, globals.layers.dimension, globals.layers.text);
    }
}

// 4: built with the full chainage, then switched to metres only.
void WriteStationLabelSample(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals) {
    StationLabel label(DL_PointData(10000, 10000), "EK", 496.571, 100u, globals.styles.annotation, false);
    // Has to come before Draw, which writes the label with the setting it has at that moment.
    label.SetMetresOnly(true);
    label.Draw(dxf, dw, globals.layers.dimension);
}

// tan(θ/4) of θ = −45°: a quarter of a right angle, turning clockwise.
double ClockwiseEighthTurnBulge() { return std::tan(-kPi / 16); }

// Two equal arcs, passed together because both the report and the region sample read them.
struct ArcPair {
    BulgeSegment lower;  // (0, 0) to (1000, 0)
    BulgeSegment upper;  // the same, 1000 higher
};

// Each chord is 1000 long, so the radius is 500 / sin 22.5° ≈ 1306.56. The negative bulge makes
// the arcs clockwise and lifts them about 99.46 above their chords. A segment's arc is taken from
// its start vertex; the bulge on the end vertex plays no part in it.
ArcPair MakeArcPair() {
    const double b = ClockwiseEighthTurnBulge();
    return {BulgeSegment(DL_VertexData(0, 0, 0, b), DL_VertexData(1000, 0, 0, b)),
            BulgeSegment(DL_VertexData(0, 1000, 0, b), DL_VertexData(1000, 1000, 0, b))};
}

void PrintBulgeArcChecks(const ArcPair& arcs) {
    // The conversion describes the clockwise arc counter-clockwise: centre about (500, -1207.11),
    // radius 1306.56, from 67.5° to 112.5°.
    const ArcData arc = BulgeToArc(DL_VertexData(0, 0, 0, ClockwiseEighthTurnBulge()), DL_PointData(1000, 0, 0));
    platform::Out() << "圆中心为：" << arc.centre << std::endl;
    platform::Out() << "半径为：" << arc.radius << std::endl;
    platform::Out() << "起始角度为：" << arc.startAngle << std::endl;
    platform::Out() << "终止角度为：" << arc.endAngle << std::endl;
    // Here the radius keeps the sign of the bulge, so both segments report about -1306.56, where
    // the arc above showed the positive value. The centres differ by 1000 in y.
    for (const BulgeSegment* segment : {&arcs.lower, &arcs.upper}) {
        platform::Out() << "Radius is " << segment->GetRadius() << std::endl;
        platform::Out() << "Center is " << segment->GetCentre() << std::endl;
    }
}

// 5: the strip between the two arcs from x = 100 to x = 600, moved aside.
void WriteRegionSample(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals, const ArcPair& arcs) {
    // The cutting lines must cross both arcs. The upper one reaches y ≈ 1095.6 at x = 600, so an
    // end at 1100 passes it by only a few units; flattening the lines or raising the arcs would
    // break the crossing.
    const LineData cut1(DL_PointData(100, -100), DL_PointData(100, 1100));
    const LineData cut2(DL_PointData(600, -100), DL_PointData(600, 1100));
    std::vector<DL_VertexData> outline;
    // Fills outline with the vertices of the strip; the closed flag below joins the last vertex to
    // the first.
    RegionBetweenPolyLines(PolyLine(arcs.lower), PolyLine(arcs.upper), cut1, cut2, outline);
    PolyLine region(outline, kClosedPolyline);
    // Shifts the strip from x = 100 to 600 over to x = -1900 to -1400, clear of the place where it
    // was computed.
    region.Translate(DL_PointData(-2000, 0));
    region.Draw(dxf, dw, globals.layers.dimension);
}

// 6 to 8: a circle or an arc on the outline layer, its dimension on the dimension layer.
void WriteCircleDimensionSamples(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals) {
    const DimStyleSettings& dim100 = globals.dimStyles.Dim100;
    const LayerRecords& layers = globals.layers;

    // The three figures stand in a column 10000 apart. With radii of 5000, 3000 and 5000 they do
    // not overlap, which a larger radius could change.
    const CircleData diametric(DL_PointData(0, -10000), 5000);
    diametric.Draw(dxf, dw, layers.tendon);
    DiametricDimension(diametric, 45.0, dim100).Draw(dxf, dw, layers.dimension);

    const CircleData radial(DL_PointData(0, -20000), 3000);
    radial.Draw(dxf, dw, layers.tendon);
    // A full circle has no preferred direction, so the angle 200 is given here; the arc form below
    // takes none.
    RadialDimension(radial, 200.0, dim100, "", false).Draw(dxf, dw, layers.dimension);

    const ArcData arc(DL_PointData(0, -30000), 5000, 60, 150);
    arc.Draw(dxf, dw, layers.tendon);
    RadialDimension(arc, dim100, "", false).Draw(dxf, dw, layers.dimension);
}

// 9 and 10: a 45° corner, each angle measured counter-clockwise from the first leg given: from
// the horizontal line to the rising one (45°), and at the vertex from the rising leg to the
// horizontal one (the 315° outside the corner).
void WriteAngularDimensionSamples(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals) {
    const DimStyleSettings& dim50 = globals.dimStyles.Dim50;
    const LayerRecords& layers = globals.layers;

    // Both legs start at (0, 10000), which makes that point the vertex of the angle.
    const LineData first(DL_PointData(0, 10000), DL_PointData(5000, 10000));
    const LineData second(DL_PointData(0, 10000), DL_PointData(5000, 15000));
    first.Draw(dxf, dw, layers.tendon);
    second.Draw(dxf, dw, layers.tendon);
    AngularDimension(first, second, 2500.0, dim50, "").Draw(dxf, dw, layers.dimension);

    const DL_PointData vertex(-10000, 10000);
    const DL_PointData along(-5000, 10000);
    const DL_PointData rising(-5000, 15000);
    LineData(vertex, along).Draw(dxf, dw, layers.tendon);
    LineData(vertex, rising).Draw(dxf, dw, layers.tendon);
    // The vertex comes last, after the two leg points. Swapping rising and along would measure the
    // 45° inside the corner instead of the 315° outside.
    AngularDimension3P(rising, along, vertex, 500.0, dim50, "").Draw(dxf, dw, layers.dimension);
}

// 11: lines and texts on the one layer.
void WriteCoordinateLabelSample(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& globals) {
    const DimStyleSettings& dim100 = globals.dimStyles.Dim100;
    // Text style and scale both come from Dim100, so the label follows that dimension style when
    // it changes, unlike the leader labels with their fixed scale of 100.
    const Tam::Label_Sample label(DL_PointData(-30000, 10000), dim100.textStyle,
                                  static_cast<unsigned>(dim100.drawingScale), 335.0, 15.0, true);
    label.Draw(dxf, dw, globals.layers.dimension);
}

}  // namespace

// The checks that write no entities run first; from there on, report lines and entities
// interleave. A new sample therefore belongs at the place where its entities should appear in the
// drawing.
void RunSelfCheckAndSamples(DL_Dxf& dxf, DL_WriterA* dw) {
    const StartupGlobals& globals = Globals();
    PrintLineChecks();
    PrintCircleChecks();
    PrintSegmentChecks();
    PrintPointChecks();
    PrintVertexChecks();

    WriteLengthLabelSample(dxf, dw, globals);
    WriteBrickHatchSample(dxf, dw, globals);
    WriteLeaderLabelSamples(dxf, dw, globals);
    WriteStationLabelSample(dxf, dw, globals);
    // Built here and not inside a sample, so that the reported arcs and the borders of the region
    // are the same values.
    const ArcPair arcs = MakeArcPair();
    PrintBulgeArcChecks(arcs);
    WriteRegionSample(dxf, dw, globals, arcs);
    WriteCircleDimensionSamples(dxf, dw, globals);
    WriteAngularDimensionSamples(dxf, dw, globals);
    WriteCoordinateLabelSample(dxf, dw, globals);
}

}  // namespace bridge
