/*
 * Builds the plate plan of a three-span steel box girder from one set of inputs and checks what it
 * holds, writes and refuses. PlanInputs carries the inputs, Build turns them into a
 * SteelBoxPlatePlan, and the geometry tests compare that plan with ReferenceAxis, which works out
 * the same places independently for a left-turning, a right-turning and a straight girder. The
 * spacing tests walk the dimension chains along the axis and check that they join without gaps.
 * The write tests capture the entities of all steps in order, so they depend on the configuration
 * that SetUp installs first. The last test damages one input at a time and compares element counts
 * and whether anything was reported to std::cerr.
 */
#include "drawings/steelbox/steel_box_plate_plan.h"

#include "annotation/text_dxf_capture.h"
#include "drawing/configuration.h"
#include "support/capture_stream.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <utility>
#include <string>
#include <vector>

namespace bridge {
namespace {

// The girder of the steel box drawing: spans 25000 + 30000 + 30000, end gaps 30, so the
// girder is 84940 long and the supports stand at 0, 24970, 54970 and 84940 along it.
constexpr double kGirderLength = 84940.0;
// The sum of the spans, 25000 + 30000 + 30000, which is longer than the girder by the two end gaps
// of 30. Only the view titles are placed by it.
constexpr double kTotalSpan = 85000.0;
// This and the next value must stay half of topWidth and bottomWidth in RoutineBearings, since the
// expected offsets are written in terms of them.
constexpr double a = 4250.0;  // half the top plate
constexpr double b = 2750.0;  // half the bottom plate
const DL_PointData kTopOrigin(30000, 5000, 0);
const DL_PointData kBottomOrigin(30000, -47000, 0);

// Looks at x and y only. With a unit tangent or normal as one factor the result is a signed
// distance along that direction, which is how the tests tell before from after and left from
// right.
double Dot(const DL_PointData& p, const DL_PointData& q) { return p.x * q.x + p.y * q.y; }

// The axis in closed form: an arc of the girder length G and signed radius r from the origin
// with its chord along +x (its centre C = O + (r sin φ/2, r cos φ/2), φ = G / r), turned by
// u / r about C to reach length u; a straight line along +x for r = 0.
struct ReferenceAxis {
    // The point of the axis at length 0, where the girder begins.
    DL_PointData origin;
    // Positive when the axis turns anticlockwise, negative when clockwise, and exactly 0 for a
    // straight girder; the functions below compare with 0.0 before they divide by it.
    double r;
    // The centre depends on this length, because the chord over the whole girder has to lie along
    // +x. A girder of another length needs its own value even when only points near the start are
    // wanted.
    double girder = kGirderLength;

    // Rotates the start point about the centre. At u = girder the y of the origin is reached
    // again: for r = 100000 the angle is 0.8494 and the end lies about 82410 to the right of the
    // origin, less than the 84940 along the arc.
    DL_PointData Point(double u) const {
        if (r == 0.0) return origin + DL_PointData(u, 0, 0);
        const DL_PointData c = Centre();
        const DL_PointData v = origin - c;
        // Keeps the sign of r, so a negative radius turns the start point clockwise with the same
        // formula.
        const double t = u / r;
        return c + DL_PointData(v.x * std::cos(t) - v.y * std::sin(t),
                                v.x * std::sin(t) + v.y * std::cos(t), 0);
    }
    // Left of the direction of travel: towards C when r > 0, away from it when r < 0.
    DL_PointData Normal(double u) const {
        if (r == 0.0) return DL_PointData(0, 1, 0);
        // The vector to the centre is |r| long, so dividing by the signed r gives a unit vector
        // and flips it for a clockwise arc, which keeps it on the left in both cases.
        return (Centre() - Point(u)) * (1.0 / r);
    }
    DL_PointData Tangent(double u) const {
        // The normal turned clockwise by a right angle: (0, 1) becomes (1, 0). Deriving it from
        // Normal makes it point forwards for either sign of r and for the straight girder without
        // a case of its own.
        const DL_PointData n = Normal(u);
        return DL_PointData(n.y, -n.x, 0);
    }
    // The point offset to the left of travel.
    DL_PointData At(double u, double offset) const { return Point(u) + Normal(u) * offset; }
    // The bulge of a stretch of length l along the axis or any parallel of it.
    double Bulge(double l) const { return r == 0.0 ? 0.0 : std::tan(l / r / 4.0); }

    // Divides by r, so it must not be called for a straight axis; Point and Normal return before
    // they reach it.
    DL_PointData Centre() const {
        const double phi = girder / r;
        return origin + DL_PointData(r * std::sin(phi / 2), r * std::cos(phi / 2), 0);
    }
};

// Compares x and y and leaves z out. The text in what names the element in the failure message,
// which matters because the callers run through loops.
void ExpectNear(const DL_PointData& actual, const DL_PointData& expected, const std::string& what,
                double tolerance = 1e-6) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

BearingLayout RoutineBearings() {
    BearingLayout layout;
    // One row per support in the direction of travel, and within a row the left bearing first: the
    // tests expect the first of each pair at +2150 and the second at -2150.
    layout.bearings = {{Bearing("LSPZ2000DX", true), Bearing("LSPZ2000SX", true)},
                       {Bearing("LSPZ2500GD", true), Bearing("LSPZ2500DX", false)},
                       {Bearing("LSPZ2500DX", true), Bearing("LSPZ2500SX", true)},
                       {Bearing("LSPZ2000DX", true), Bearing("LSPZ2000SX", true)}};
    layout.topWidth = 8500.0;
    layout.bottomWidth = 5500.0;
    return layout;
}

// The steel box drawing's inputs; tests change single fields.
struct PlanInputs {
    // The top plate's origin comes first and the bottom plate's second; each is the start of the
    // axis in its own view.
    std::vector<DL_PointData> origins{kTopOrigin, kBottomOrigin};
    double endGap = 30.0;
    double radius = 100000.0;
    std::string spans = "25000.0+30000.0+30000.0";
    // One notation per span, where 9*2500 stands for nine spacings of 2500. The end spans are
    // short by the end gap: 470 + 1000 + 22500 + 1000 = 24970, then 30000, then 29970, which
    // together make the girder length of 84940.
    std::vector<std::string> diaphragms{"470+1000+9*2500+1000", "1000+11*2500+1500",
                                        "1500+10*2500+2000+1000+470"};
    // The first and last notation fill the top plate's overhangs, 5 × 300 = 1500 = 4250 - 2750.
    // The four between them each fill half the distance between the webs, 325 + 2100 + 325 = 2750.
    // All six add up to 14000, the two plate widths 8500 and 5500 together.
    std::vector<std::string> stiffeners{"5*300",         "325+7*300+325", "325+7*300+325",
                                        "325+7*300+325", "325+7*300+325", "5*300"};
    // Measured from the left edge of the bottom plate towards the right: 2750 - 600 = 2150 for the
    // first bearing and 2150 - 4300 = -2150 for the second.
    std::vector<std::string> bearingOffsets{"600+4300", "600+4300", "600+4300", "600+4300"};
    BearingLayout bearings = RoutineBearings();
    int scale = 100;
    // Tall enough that a 470 spacing's three digits (3 × 3.5 × 5/7 × 0.7 × 100 = 525) do not
    // fit between its ends.
    double annotationHeight = 3.5;
    // How many of the three text styles Build passes on. It must not exceed 3, since Build uses it
    // as a position in a list of that length.
    size_t styleCount = 3;
};

DimStyleSettings PlanDimStyle(const PlanInputs& in) {
    // The annotation height goes in twice, as a value of the dimension style and in its text
    // style, so a test that changes PlanInputs changes both together.
    return DimStyleSettings(2.5, 1.25, 0.75, 0.625, in.annotationHeight, "Dim100",
                            test::TestStyle("标注", in.annotationHeight, 0.7), 1.0, in.scale, 3.5);
}

SteelBoxPlatePlan Build(const PlanInputs& in) {
    // The order counts: title, subtitle, annotation, the same as in the list taken from the global
    // styles further down.
    std::vector<DL_StyleData> styles = {test::TestStyle("标题", 5.0, 0.7),
                                        test::TestStyle("副标题", 4.0, 0.7),
                                        test::TestStyle("标注", in.annotationHeight, 0.7)};
    // Drops the styles from styleCount onwards. With 3 nothing is erased; with 2 the annotation
    // style is missing.
    styles.erase(styles.begin() + static_cast<std::ptrdiff_t>(in.styleCount), styles.end());
    return SteelBoxPlatePlan(in.origins, in.endGap, in.radius, in.spans, in.diaphragms,
                             in.stiffeners, in.bearingOffsets, in.bearings, PlanDimStyle(in),
                             styles);
}

SteelBoxPlatePlan BuildWithRadius(double radius) {
    // Starts from fresh default inputs, so that the radius is the one difference between the plans
    // compared.
    PlanInputs in;
    in.radius = radius;
    return Build(in);
}

// The axis lengths of the intermediate diaphragms, span by span.
std::vector<std::vector<double>> IntermediateDiaphragms() {
    // Stations are measured from the girder start. End diaphragms and inner supports are left out
    // because they carry other marks. The three lists hold 10, 12 and 12 stations, 34 per plan.
    std::vector<std::vector<double>> spans(3);
    // Starts at 470 + 1000 = 1470 and ends after nine spacings at 23970; the next 1000 lead to the
    // support at 24970.
    for (int i = 0; i < 10; ++i) spans[0].push_back(1470 + 2500 * i);
    // Starts 1000 past the support at 24970 and ends after eleven spacings at 53470, 1500 before
    // the support at 54970.
    for (int i = 0; i < 12; ++i) spans[1].push_back(25970 + 2500 * i);
    // Starts at 54970 + 1500 = 56470 and ends after ten spacings at 81470.
    for (int i = 0; i < 11; ++i) spans[2].push_back(56470 + 2500 * i);
    // The spacing of 2000 breaks the regular run: 81470 + 2000 = 83470. The 1000 after it reach
    // the end diaphragm at 84470.
    spans[2].push_back(83470);
    return spans;
}

// ---- geometry, for both signs of the radius and for a straight girder ----

class PlatePlanAlongTheAxis : public ::testing::TestWithParam<double> {
protected:
    // The radius of the current test instance; both reference axes and the plan are taken from it,
    // so they cannot disagree.
    double r() const { return GetParam(); }
    ReferenceAxis Top() const { return {kTopOrigin, r()}; }
    ReferenceAxis Bottom() const { return {kBottomOrigin, r()}; }
    SteelBoxPlatePlan Plan() const { return BuildWithRadius(r()); }
};

std::string RadiusName(const ::testing::TestParamInfo<double>& info) {
    // The test names need distinct words of letters and digits, which a number such as -100000.0
    // would not give.
    return info.param > 0 ? "Anticlockwise" : info.param < 0 ? "Clockwise" : "Straight";
}

// Both signs are needed because left and right, text directions and bulges depend on the sign, and
// 0 because the straight girder takes a separate branch.
INSTANTIATE_TEST_SUITE_P(Radius, PlatePlanAlongTheAxis,
                         ::testing::Values(100000.0, 0.0, -100000.0), RadiusName);

TEST_P(PlatePlanAlongTheAxis, OutlinesAndStiffenerLinesRunParallelToTheAxis) {
    const SteelBoxPlatePlan plan = Plan();
    auto expectParallel = [](const std::vector<PolyLine>& lines, const ReferenceAxis& axis,
                             const std::vector<double>& offsets, const std::string& what) {
        // A failed ASSERT leaves only this lambda, so the calls for the other groups of lines
        // still run. It also guards the use of offsets[i] below.
        ASSERT_EQ(lines.size(), offsets.size()) << what;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::vector<DL_VertexData> v = lines[i].GetVertices();
            const std::string at = what + " " + std::to_string(i);
            // Two vertices are enough for the whole girder, as the bulge of the first carries the
            // arc.
            ASSERT_EQ(v.size(), 2u) << at;
            ExpectNear(v[0], axis.At(0, offsets[i]), at + " start");
            ExpectNear(v[1], axis.At(kGirderLength, offsets[i]), at + " end");
            // A parallel of an arc keeps its central angle.
            EXPECT_NEAR(v[0].bulge, axis.Bulge(kGirderLength), 1e-12) << at;
        }
    };
    // The order of the lines is part of what is checked: the axis, then plate edge and web on the
    // left, then the same two on the right. The bottom plate has no overhang and so only the axis
    // and its two edges.
    expectParallel(plan.TopOutlines(), Top(), {0, a, b, -a, -b}, "top outline");
    expectParallel(plan.BottomOutlines(), Bottom(), {0, b, -b}, "bottom outline");

    // Each group leaves out the line it starts from and includes the one it ends on. Here 4250 -
    // 300 = 3950 comes first, and the fifth step lands on the web at 2750.
    const std::vector<double> fromPlateEdge = {3950, 3650, 3350, 3050, 2750};
    // 2750 - 325 = 2425, then seven steps of 300 down to 325, and a last 325 to the axis at 0.
    const std::vector<double> fromWeb = {2425, 2125, 1825, 1525, 1225, 925, 625, 325, 0};
    // Goes on from the axis to the right web, the mirror image of the group before but walked
    // outwards.
    const std::vector<double> fromAxis = {-325,  -625,  -925,  -1225, -1525,
                                          -1825, -2125, -2425, -2750};
    // From the right web out to the right edge of the top plate, -2750 - 1500 = -4250.
    const std::vector<double> fromRightWeb = {-3050, -3350, -3650, -3950, -4250};
    std::vector<double> top;
    for (const auto* group : {&fromPlateEdge, &fromWeb, &fromAxis, &fromRightWeb}) {
        top.insert(top.end(), group->begin(), group->end());
    }
    // The bottom plate uses just the two groups between the webs, 9 + 9 = 18 lines against 28 on
    // the top plate.
    std::vector<double> bottom = fromWeb;
    bottom.insert(bottom.end(), fromAxis.begin(), fromAxis.end());
    expectParallel(plan.TopStiffenerLines(), Top(), top, "top stiffener");
    expectParallel(plan.BottomStiffenerLines(), Bottom(), bottom, "bottom stiffener");
}

TEST_P(PlatePlanAlongTheAxis, SupportLinesCrossTheGirderAtTheSupports) {
    const SteelBoxPlatePlan plan = Plan();
    // The end gap shortens the first span on the axis: 25000 - 30 = 24970, then 24970 + 30000 =
    // 54970. The last value is the girder end and not the abutment line.
    const double stations[] = {0, 24970, 54970, kGirderLength};
    auto expectLines = [&](const std::vector<LineData>& lines, const ReferenceAxis& axis,
                           double half, const std::string& what) {
        ASSERT_EQ(lines.size(), 4u) << what;
        for (size_t k = 0; k < 4; ++k) {
            const double u = stations[k];
            // The end lines stand on the abutment lines, 30 beyond the girder ends.
            const double shift = k == 0 ? -30.0 : k == 3 ? 30.0 : 0.0;
            // The shift follows the straight tangent at the girder end and not the arc, because
            // the axis has no points beyond its ends.
            const DL_PointData middle = axis.Point(u) + axis.Tangent(u) * shift;
            const std::string at = what + " " + std::to_string(k);
            // Lines run from right to left of travel, so the start point has the negative offset.
            // The end lines are parallel to the normal at the girder end.
            ExpectNear(lines[k].GetStartPoint(), middle - axis.Normal(u) * half, at);
            ExpectNear(lines[k].GetEndPoint(), middle + axis.Normal(u) * half, at);
        }
    };
    // The lines reach 300 past the plate edges on both sides: 4250 + 300 here and 2750 + 300 for
    // the bottom plate.
    expectLines(plan.TopSupportLines(), Top(), 4550, "top");
    expectLines(plan.BottomSupportLines(), Bottom(), 3050, "bottom");
}

// Every mark line crosses the girder at its station from right to left of travel; the texts
// stand at the left end, after their line, except the first girder end's, which stands before.
TEST_P(PlatePlanAlongTheAxis, MarksStandAtTheirStations) {
    const SteelBoxPlatePlan plan = Plan();
    auto expectMarks = [](const std::vector<LineLengthLabel>& marks, const ReferenceAxis& axis,
                          double h, const std::vector<double>& stations, const std::string& text,
                          const std::string& what) {
        ASSERT_EQ(marks.size(), stations.size()) << what;
        for (size_t i = 0; i < marks.size(); ++i) {
            const double u = stations[i];
            const std::string at = what + " " + std::to_string(i);
            ExpectNear(marks[i].GetLine().GetStartPoint(), axis.At(u, -h), at);
            ExpectNear(marks[i].GetLine().GetEndPoint(), axis.At(u, h), at);
            EXPECT_EQ(marks[i].Text().Text(), text) << at;
            // Measured from the axis at the mark's station, so the two dot products below give the
            // text's distance along travel and to the left.
            const DL_PointData fromStation = marks[i].Text().InsertionPoint() - axis.Point(u);
            // The first girder end is the one place where the text goes before its line. The
            // second G4 mark has i = 1 and follows the general rule.
            const bool before = text == "G4" && i == 0;
            EXPECT_EQ(Dot(fromStation, axis.Tangent(u)) < 0, before) << at;
            // Greater than the half width means that the text begins outside the plate, beyond the
            // left end of the mark line.
            EXPECT_GT(Dot(fromStation, axis.Normal(u)), h) << at;
        }
    };
    const std::vector<std::vector<double>> g2 = IntermediateDiaphragms();
    const struct {
        ReferenceAxis axis;
        double h;
        const std::vector<LineLengthLabel>& g4;
        const std::vector<LineLengthLabel>& g3;
        const std::vector<LineLengthLabel>& g1;
        const std::vector<std::vector<LineLengthLabel>>& g2;
        std::string name;
    } views[] = {{Top(), a, plan.TopGirderEndMarks(), plan.TopEndDiaphragmMarks(),
                  plan.TopSupportMarks(), plan.TopDiaphragmMarks(), "top"},
                 {Bottom(), b, plan.BottomGirderEndMarks(), plan.BottomEndDiaphragmMarks(),
                  plan.BottomSupportMarks(), plan.BottomDiaphragmMarks(), "bottom"}};
    for (const auto& view : views) {
        // G4 marks stand at the two girder ends, G3 marks 470 inside them (84940 - 470 = 84470),
        // and G1 marks at the inner supports.
        expectMarks(view.g4, view.axis, view.h, {0, kGirderLength}, "G4", view.name + " G4");
        expectMarks(view.g3, view.axis, view.h, {470, 84470}, "G3", view.name + " G3");
        expectMarks(view.g1, view.axis, view.h, {24970, 54970}, "G1", view.name + " G1");
        ASSERT_EQ(view.g2.size(), 3u) << view.name;
        // The G2 marks are kept in a list per span, so a diaphragm counted to the wrong span fails
        // here even when its station is right.
        for (size_t k = 0; k < 3; ++k) {
            expectMarks(view.g2[k], view.axis, view.h, g2[k], "G2",
                        view.name + " G2 span " + std::to_string(k));
        }
    }
}

TEST_P(PlatePlanAlongTheAxis, CrossDimensionsSpanThePlatesBeyondTheGirderEnds) {
    const SteelBoxPlatePlan plan = Plan();
    // Each dimension from a point on the left to one on the right of the axis, at the offset
    // along the direction of travel from the girder end (negative: before the first end).
    struct Across {
        ReferenceAxis axis;
        double u;
        double from;
        double to;
        double offset;
    };
    auto expectAcross = [](const std::vector<AlignedDimension>& dims,
                           const std::vector<Across>& expected, const std::string& what) {
        // The index below reads expected[i], so the sizes have to agree first.
        ASSERT_EQ(dims.size(), expected.size()) << what;
        for (size_t i = 0; i < dims.size(); ++i) {
            const Across& e = expected[i];
            const std::string at = what + " " + std::to_string(i);
            ExpectNear(dims[i].FirstPoint(), e.axis.At(e.u, e.from), at);
            ExpectNear(dims[i].SecondPoint(), e.axis.At(e.u, e.to), at);
            // The offsets fall from left to right, which makes the difference positive: 4250 -
            // 2750 = 1500 for the left overhang.
            EXPECT_NEAR(dims[i].Length(), e.from - e.to, 1e-6) << at;
            EXPECT_DOUBLE_EQ(dims[i].Offset(), e.offset) << at;
            // The definition point lies on the dimension line. Its distance along the tangent has
            // to equal the signed offset, which shows that the line really stands on the outer
            // side of the girder end.
            const DL_PointData line = dims[i].DimensionRecord().definitionPoint;
            EXPECT_NEAR(Dot(line - e.axis.Point(e.u), e.axis.Tangent(e.u)), e.offset, 1e-6) << at;
            EXPECT_TRUE(dims[i].TextOutside()) << at;
            // An empty text makes a DXF reader show the measured length, so the drawing has no
            // typed number that could differ from the geometry.
            EXPECT_EQ(dims[i].DimensionRecord().text, "") << at;
        }
    };
    const ReferenceAxis t = Top();
    const ReferenceAxis w = Bottom();
    const double G = kGirderLength;
    // At each end come four part widths (1500, 2750, 2750, 1500) at 1000 and the full 8500 at
    // 1500. The last two entries belong to the bottom plan, whose full width of 5500 is kept in
    // this list too.
    expectAcross(plan.TopAlignedDimensions(),
                 {{t, 0, a, b, -1000},     {t, 0, b, 0, -1000},     {t, 0, 0, -b, -1000},
                  {t, 0, -b, -a, -1000},   {t, 0, a, -a, -1500},    {t, G, a, b, 1000},
                  {t, G, b, 0, 1000},      {t, G, 0, -b, 1000},     {t, G, -b, -a, 1000},
                  {t, G, a, -a, 1500},     {w, 0, b, -b, -1500},    {w, G, b, -b, 1500}},
                 "top");
    // The bearings at 2150 to either side of the axis, 470 inside the girder ends; their
    // dimensions stand 5 × 100 beyond the end diaphragm spacing of 470.
    const double e = 84470;
    expectAcross(plan.BottomAlignedDimensions(),
                 {{w, 470, b, 2150, -970},  {w, 470, 2150, -2150, -970}, {w, 470, -2150, -b, -970},
                  {w, e, b, 2150, 970},     {w, e, 2150, -2150, 970},    {w, e, -2150, -b, 970},
                  {w, 0, b, 0, -1000},      {w, 0, 0, -b, -1000},        {w, G, b, 0, 1000},
                  {w, G, 0, -b, 1000}},
                 "bottom");
}

TEST_P(PlatePlanAlongTheAxis, BearingsStandOnTheEndDiaphragmAndSupportLines) {
    const SteelBoxPlatePlan plan = Plan();
    const ReferenceAxis w = Bottom();
    const std::vector<std::vector<BearingSymbol>>& supports = plan.BearingSymbols();
    ASSERT_EQ(supports.size(), 4u);
    // The outer bearings stand on the end diaphragms at 470 and 84470 and not at the girder ends,
    // where the end support lines are based. The inner ones stand at the support stations
    // themselves.
    const double stations[] = {470, 24970, 54970, 84470};
    // Leader directions from the direction of travel: the last support's lean the other way.
    const double labelAngles[][2] = {{120, 240}, {120, 240}, {120, 240}, {60, 300}};
    const char* const models[][2] = {{"LSPZ2000DX", "LSPZ2000SX"},
                                     {"LSPZ2500GD", "LSPZ2500DX"},
                                     {"LSPZ2500DX", "LSPZ2500SX"},
                                     {"LSPZ2000DX", "LSPZ2000SX"}};
    for (size_t j = 0; j < 4; ++j) {
        ASSERT_EQ(supports[j].size(), 2u) << j;
        const double u = stations[j];
        // The leader angles count from this direction, so they turn with the girder and stay the
        // same for all three radii.
        const DL_PointData travel = w.Tangent(u);
        for (size_t i = 0; i < 2; ++i) {
            const BearingSymbol& bearing = supports[j][i];
            const std::string at = std::to_string(j) + "/" + std::to_string(i);
            // The first bearing of a support is the left one, which ties the order of the model
            // names to the sides.
            ExpectNear(bearing.Circle().GetCentre(), w.At(u, i == 0 ? 2150 : -2150), at);
            const std::vector<DL_VertexData>& leader = bearing.Label().Leader();
            ASSERT_EQ(leader.size(), 3u) << at;
            // Only the first segment of the leader is checked. The table gives degrees, hence the
            // conversion to radians.
            const double expected = std::atan2(travel.y, travel.x) + labelAngles[j][i] * M_PI / 180;
            const double actual = std::atan2(leader[1].y - leader[0].y, leader[1].x - leader[0].x);
            // atan2 may return an angle a full turn away from the expected sum; the remainder
            // brings such a difference back to about 0.
            EXPECT_NEAR(std::remainder(actual - expected, 2 * M_PI), 0.0, 1e-9) << at;
            EXPECT_EQ(bearing.Label().UpperTexts().at(0).Text(), models[j][i]) << at;
        }
    }
}

TEST_P(PlatePlanAlongTheAxis, TitlesStandAboveTheMiddleOfTheSpans) {
    const SteelBoxPlatePlan plan = Plan();
    ASSERT_EQ(plan.Titles().size(), 2u);
    const struct {
        ReferenceAxis axis;
        double above;
        const char* text;
    } expected[] = {{Top(), 2500 + a, "顶板平面图"}, {Bottom(), 2500 + b, "底板平面图"}};
    for (size_t i = 0; i < 2; ++i) {
        const ViewTitle& title = plan.Titles()[i];
        // The middle is taken as axis length 42500, half the total of the spans, and not as half
        // the girder length of 42470. The height is added straight up the sheet and not along the
        // normal, so titles do not tilt with the girder.
        const DL_PointData point = expected[i].axis.Point(kTotalSpan / 2) +
                                   DL_PointData(0, expected[i].above, 0);
        EXPECT_EQ(title.Title().Text(), expected[i].text);
        EXPECT_NEAR(title.Title().InsertionPoint().y, point.y, 1e-6) << i;
        // Centred on the point.
        EXPECT_NEAR(title.FirstUnderline().GetMidPoint().x, point.x, 1e-6) << i;
        EXPECT_TRUE(title.ShowsScale()) << i;
        EXPECT_EQ(title.ScaleText().Text(), "1:100") << i;
    }
}

TEST_P(PlatePlanAlongTheAxis, HatchCoversTheLeftHalfOfTheLastBottomPanels) {
    const SteelBoxPlatePlan plan = Plan();
    ASSERT_EQ(plan.Hatches().size(), 1u);
    const Hatch& hatch = plan.Hatches()[0];
    EXPECT_EQ(hatch.Data().pattern, "ANSI31");
    // A tenth of the drawing scale: 0.1 × 100 = 10.
    EXPECT_DOUBLE_EQ(hatch.Data().scale, 10.0);
    EXPECT_DOUBLE_EQ(hatch.Data().angle, 0.0);
    // Back along the axis from the girder end to the third-from-last diaphragm of the last
    // span (78970), then out along the left bottom plate edge.
    const ReferenceAxis w = Bottom();
    // The last intermediate stations are 78970, 81470 and 83470, so the hatch covers 84940 - 78970
    // = 5970 of the axis. A span with fewer than three of them has no such station, and then no
    // hatch is made.
    const double from = 78970;
    // One value serves both long sides, because the plate edge is a parallel of the axis and turns
    // through the same angle.
    const double bulge = w.Bulge(kGirderLength - from);
    const std::vector<DL_VertexData>& v = hatch.FirstEdge().polylineVertices;
    ASSERT_EQ(v.size(), 4u);
    const DL_PointData corners[] = {w.Point(kGirderLength), w.Point(from), w.At(from, b),
                                    w.At(kGirderLength, b)};
    // A vertex's bulge describes the side to the next vertex. The first side runs backwards along
    // the axis and so has the opposite sign; the two sides across the girder are straight.
    const double bulges[] = {-bulge, 0, bulge, 0};
    for (size_t i = 0; i < 4; ++i) {
        ExpectNear(v[i], corners[i], "corner " + std::to_string(i), 1e-5);
        EXPECT_NEAR(v[i].bulge, bulges[i], 1e-9) << i;
    }
}

// ---- the spacing dimensions ----

// The diaphragm spacings of each span, merged: span 1, 2, 3 in order.
const struct {
    // The length covered by the whole entry, 9 × 2500 = 22500 for a run. The twelve lengths add up
    // to 84940.
    double length;
    // Equal spacings are joined only within a span: the 1000 before the first inner support and
    // the 1000 after it remain two entries, and so do the 1500 on both sides of the second.
    const char* text;
} kMergedSpacings[] = {{470, "470"},       {1000, "1000"},      {22500, "9×2500"},
                       {1000, "1000"},     {1000, "1000"},      {27500, "11×2500"},
                       {1500, "1500"},     {1500, "1500"},      {25000, "10×2500"},
                       {2000, "2000"},     {1000, "1000"},      {470, "470"}};

// The middle of a dimension text: half its width along its reading direction.
DL_PointData TextMiddle(const CurveDimension& d) {
    // The insertion point alone would not do, since a text pushed outside can still begin or end
    // near the girder end; the middle shows on which side most of it stands.
    const TextEntity& t = d.Label();
    return t.InsertionPoint() +
           DL_PointData(std::cos(t.Angle()), std::sin(t.Angle()), 0) * (t.Width() / 2);
}

TEST(PlatePlanSpacings, CurvedGirderIsDimensionedAlongItsAxis) {
    // Moving the end texts outside depends on the direction of travel, so both turning directions
    // are checked.
    for (double r : {100000.0, -100000.0}) {
        const SteelBoxPlatePlan plan = BuildWithRadius(r);
        // The two kinds of dimension exclude each other: an arc gets curve dimensions and the
        // linear lists stay empty.
        EXPECT_TRUE(plan.TopLinearDimensions().empty());
        EXPECT_TRUE(plan.BottomLinearDimensions().empty());
        const struct {
            const std::vector<CurveDimension>& dims;
            ReferenceAxis axis;
            double offset;
        } views[] = {{plan.TopCurveDimensions(), {kTopOrigin, r}, 1500 + a},
                     {plan.BottomCurveDimensions(), {kBottomOrigin, r}, 1500 + b}};
        for (const auto& view : views) {
            const std::string what =
                "r " + std::to_string(r) + " offset " + std::to_string(view.offset);
            ASSERT_EQ(view.dims.size(), std::size(kMergedSpacings)) << what;
            // The running length on the axis. Checking both ends of every dimension against it
            // shows that each begins where the one before ended and that the chain ends at the
            // girder end.
            double u = 0;
            for (size_t i = 0; i < view.dims.size(); ++i) {
                const CurveDimension& d = view.dims[i];
                const std::string at = what + " " + std::to_string(i);
                EXPECT_TRUE(d.IsValid()) << at;
                EXPECT_NEAR(d.Length(), kMergedSpacings[i].length, 1e-6) << at;
                EXPECT_EQ(d.LabelText(), kMergedSpacings[i].text) << at;
                EXPECT_DOUBLE_EQ(d.Offset(), view.offset) << at;
                // The measured points lie on the axis itself, while the dimension line stands at
                // the offset to the left of it.
                ExpectNear(d.StartVertex(), view.axis.Point(u), at);
                u += kMergedSpacings[i].length;
                ExpectNear(d.EndVertex(), view.axis.Point(u), at);
            }
            // The girder's first and last spacing (470) are too narrow for their texts, which
            // move outside the girder ends.
            const ReferenceAxis& w = view.axis;
            // Negative along the tangent at the start means before the girder, positive along the
            // tangent at the end means beyond it.
            EXPECT_LT(Dot(TextMiddle(view.dims.front()) - w.Point(0), w.Tangent(0)), 0) << what;
            EXPECT_GT(Dot(TextMiddle(view.dims.back()) - w.Point(kGirderLength),
                          w.Tangent(kGirderLength)),
                      0)
                << what;
        }
    }
}

// A single span is the first and the last: only its first text may move outside the girder.
TEST(PlatePlanSpacings, SingleSpanMovesOnlyItsFirstTextOutside) {
    PlanInputs in;
    in.spans = "30000";
    // The notation has to fill the span less both end gaps: 470 + 1000 + 27500 + 500 + 470 = 29940
    // = 30000 - 60.
    in.diaphragms = {"470+1000+11*2500+500+470"};
    const SteelBoxPlatePlan plan = Build(in);
    const std::vector<CurveDimension>& dims = plan.TopCurveDimensions();
    ASSERT_EQ(dims.size(), 5u);  // 470, 1000, 11×2500, 500, 470
    const double girder = 30000 - 2 * 30;
    // The shorter girder length is passed on because it moves the centre; with the default of
    // 84940 the reference would be a different arc.
    const ReferenceAxis w{kTopOrigin, in.radius, girder};
    ExpectNear(dims.back().EndVertex(), w.Point(girder), "girder end");
    EXPECT_LT(Dot(TextMiddle(dims.front()) - w.Point(0), w.Tangent(0)), 0);
    // Still negative at the far end, so the middle of the last text lies before the girder end
    // although its spacing is just as narrow as the first.
    EXPECT_LT(Dot(TextMiddle(dims.back()) - w.Point(girder), w.Tangent(girder)), 0);
}

TEST(PlatePlanSpacings, StraightGirderGetsLinearDimensionChains) {
    const SteelBoxPlatePlan plan = BuildWithRadius(0.0);
    EXPECT_TRUE(plan.TopCurveDimensions().empty());
    EXPECT_TRUE(plan.BottomCurveDimensions().empty());
    const struct {
        const std::vector<LinearDimension>& dims;
        DL_PointData origin;
        double offset;
    } views[] = {{plan.TopLinearDimensions(), kTopOrigin, 1500 + a},
                 {plan.BottomLinearDimensions(), kBottomOrigin, 1500 + b}};
    for (const auto& view : views) {
        ASSERT_EQ(view.dims.size(), std::size(kMergedSpacings)) << view.offset;
        // On a straight girder the axis runs along +x from the origin, so the chain is followed by
        // x alone and y stays at the origin's.
        double x = view.origin.x;
        for (size_t i = 0; i < view.dims.size(); ++i) {
            const LinearDimension& d = view.dims[i];
            const std::string at = std::to_string(view.offset) + " " + std::to_string(i);
            const std::string text = kMergedSpacings[i].text;
            // A single spacing shows the measured value; a run its count and length.
            const bool run = text.find("×") != std::string::npos;
            // A run needs a typed text such as 9×2500, as the measured value would read 22500.
            EXPECT_EQ(d.DimensionRecord().text, run ? text : "") << at;
            EXPECT_EQ(d.Code(), kDimensionAbove) << at;
            EXPECT_DOUBLE_EQ(d.Offset(), view.offset) << at;
            ExpectNear(d.FirstPoint(), DL_PointData(x, view.origin.y, 0), at);
            x += kMergedSpacings[i].length;
            ExpectNear(d.SecondPoint(), DL_PointData(x, view.origin.y, 0), at);
        }
        // No outside flags: the too-narrow end spacings lift their texts instead of moving
        // them beyond the girder ends.
        EXPECT_GT(view.dims.front().DimensionRecord().textPoint.x, view.origin.x);
        EXPECT_LT(view.dims.back().DimensionRecord().textPoint.x, view.origin.x + kGirderLength);
    }
}

// ---- write steps ----

struct Layers {
    // Each role has a layer name of its own, so that the layer of a captured entity shows which
    // role it was written for.
    DL_Attributes text = test::TestLayer("文字");
    DL_Attributes tendon = test::TestLayer("钢束");
    DL_Attributes dimension = test::TestLayer("标注");
    DL_Attributes construction = test::TestLayer("构造");
    DL_Attributes centreLine = test::TestLayer("中心线");
    DL_Attributes dashed = test::TestLayer("虚线");
};

// The eleven steps in the order of the steel box drawing, each with the layers of its roles.
void WriteAllSteps(const SteelBoxPlatePlan& plan, DL_Dxf& dxf, DL_WriterA* dw, const Layers& l) {
    plan.WriteOutlines(dxf, dw, l.tendon);
    plan.WriteSupportLines(dxf, dw, l.centreLine);
    // For the girder end marks the line goes on the tendon layer, while the next three steps use
    // the construction layer. The text layer comes first in all four.
    plan.WriteG4Marks(dxf, dw, l.text, l.tendon, l.dimension);
    plan.WriteG1Marks(dxf, dw, l.text, l.construction, l.dimension);
    plan.WriteG3Marks(dxf, dw, l.text, l.construction, l.dimension);
    plan.WriteG2Marks(dxf, dw, l.text, l.construction, l.dimension);
    plan.WriteStiffenerLines(dxf, dw, l.dashed);
    plan.WriteDimensions(dxf, dw, l.dimension);
    plan.WriteViewTitles(dxf, dw, l.text, l.tendon, l.dimension);
    // The order of the layers differs here: symbol, label leader, then text. All of them have the
    // same type, so exchanging two would compile and show only in the layer check of the entity
    // test.
    plan.WriteBearingSymbols(dxf, dw, l.tendon, l.dimension, l.text);
    plan.WriteHatches(dxf, dw, l.dimension);
}

class PlatePlanWriting : public ::testing::Test {
protected:
    // The configuration is global and one test below replaces it, so every test of this fixture
    // installs it anew.
    void SetUp() override { test::InstallFixtureConfiguration(); }
};

TEST_F(PlatePlanWriting, CurvedGirderEntitiesInStepOrderOnTheirLayers) {
    const SteelBoxPlatePlan plan = BuildWithRadius(100000.0);
    const std::vector<test::Record> entities = test::CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { WriteAllSteps(plan, dxf, dw, Layers()); });

    std::vector<std::string> expected;
    // Builds entries of the form type@layer, the same form the captured entities are brought into,
    // so one comparison covers type, layer and order.
    auto add = [&](const std::string& type, const std::string& layer, int count = 1) {
        for (int i = 0; i < count; ++i) expected.push_back(type + "@" + layer);
    };
    add("LWPOLYLINE", "钢束", 5 + 3);
    add("LINE", "中心线", 4 + 4);
    // Marks: the text, then the line; no leader. G4, G1, G3 (2 per plan), G2 (34 per plan).
    const std::pair<const char*, int> marks[] = {{"钢束", 4}, {"构造", 4}, {"构造", 4}, {"构造", 68}};
    // The counts are for both plans together, 2 + 2 for the first three kinds and 34 + 34 for the
    // G2 marks: 80 texts in all.
    for (const auto& [line, count] : marks) {
        for (int i = 0; i < count; ++i) {
            add("TEXT", "文字");
            add("LINE", line);
        }
    }
    // The top plate's 5 + 9 + 9 + 5 lines and the bottom plate's 9 + 9.
    add("LWPOLYLINE", "虚线", 28 + 18);
    // Curve dimensions: text, dimension line, two end lines, two arrows (tail, fill).
    for (int i = 0; i < 24; ++i) {
        // One block for each of the 12 + 12 merged spacings of the two plans.
        add("TEXT", "标注");
        add("LWPOLYLINE", "标注");
        add("LINE", "标注", 2);
        for (int arrow = 0; arrow < 2; ++arrow) {
            add("LINE", "标注");
            add("HATCH", "标注");
        }
    }
    // The aligned dimensions follow after all curve dimensions, 12 from the top list and 10 from
    // the bottom list.
    add("DIMENSION", "标注", 12 + 10);
    for (int i = 0; i < 2; ++i) {
        add("TEXT", "文字", 2);  // title and scale
        add("LINE", "钢束");
        add("LINE", "标注");
    }
    // Bearings: the circle, an arrow (tail, fill) per free direction, the hatch, then the
    // label's leader and its three texts (model name, empty lower text, empty bubble).
    for (int arrows : {2, 4, 0, 2, 2, 4, 2, 4}) {
        add("CIRCLE", "钢束");
        // The number of arrows follows the model name: none for GD, two for DX and four for SX.
        // Both LSPZ2500DX bearings have two, although their second constructor argument differs.
        for (int i = 0; i < arrows; ++i) {
            add("LINE", "钢束");
            add("HATCH", "钢束");
        }
        add("HATCH", "钢束");
        add("LWPOLYLINE", "标注");
        add("TEXT", "文字", 3);
    }
    // The hatch of the last bottom panels comes last because WriteHatches is the last step.
    add("HATCH", "标注");

    std::vector<std::string> actual;
    // Group code 8 holds an entity's layer name.
    for (const test::Record& e : entities) actual.push_back(e.type + "@" + e.Value(8));
    EXPECT_EQ(actual, expected);

    // The mark texts in step order, and the bearings' model names support by support.
    std::vector<std::string> texts;
    for (const test::Record& e : entities) {
        // Group code 1 holds the text. The layer condition keeps out the texts of the curve
        // dimensions, which are on the dimension layer.
        if (e.type == "TEXT" && e.Value(8) == "文字") texts.push_back(e.Value(1));
    }
    // 80 mark texts and two titles with a scale text each make 84. The check stands before the
    // fixed indices below, which would otherwise read past the end of a shorter list.
    ASSERT_GE(texts.size(), 84u);
    const std::vector<std::string> markTexts = {"G4", "G1", "G3", "G2"};
    // Where each kind of mark begins: four texts each of G4, G1 and G3 come before the G2 marks,
    // which fill 12 to 79.
    const size_t firsts[] = {0, 4, 8, 12};
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(texts[firsts[k]], markTexts[k]);
    EXPECT_EQ(texts[79], "G2");
    EXPECT_EQ(texts[80], "顶板平面图");
    EXPECT_EQ(texts[81], "1:100");
    const std::vector<std::string> models = {"LSPZ2000DX", "LSPZ2000SX", "LSPZ2500GD",
                                             "LSPZ2500DX", "LSPZ2500DX", "LSPZ2500SX",
                                             "LSPZ2000DX", "LSPZ2000SX"};
    // Three texts for each of the eight bearings follow the first 84, which makes 108.
    ASSERT_EQ(texts.size(), 84u + 3 * models.size());
    // The model name is the first of a bearing's three texts, hence the step of 3.
    for (size_t i = 0; i < models.size(); ++i) EXPECT_EQ(texts[84 + 3 * i], models[i]) << i;
}

TEST_F(PlatePlanWriting, StraightGirderWritesOnlyDimensionEntitiesForItsDimensions) {
    const SteelBoxPlatePlan plan = BuildWithRadius(0.0);
    const Layers layers;
    const std::vector<test::Record> entities = test::CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { plan.WriteDimensions(dxf, dw, layers.dimension); });
    // 12 + 12 linear, then 12 + 10 aligned: rotated (160) before aligned (161).
    ASSERT_EQ(entities.size(), 46u);
    for (size_t i = 0; i < entities.size(); ++i) {
        EXPECT_EQ(entities[i].type, "DIMENSION") << i;
        // The low three bits of group code 70 hold the dimension type and the higher ones are
        // flags: 160 & 7 = 0 for rotated and 161 & 7 = 1 for aligned.
        EXPECT_EQ(entities[i].Int(70) & 7, i < 24 ? 0 : 1) << i;
    }
}

TEST_F(PlatePlanWriting, StepsWriteNothingWithoutAWriter) {
    const SteelBoxPlatePlan plan = BuildWithRadius(100000.0);
    // The steps run in a child process. If one of them used the null writer and crashed, the child
    // would not reach std::exit(0) and the test would fail without ending the test program.
    EXPECT_EXIT(
        {
            DL_Dxf dxf;
            WriteAllSteps(plan, dxf, nullptr, Layers());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The whole plan in a drawing file, with the fixture configuration and with none (drawing
// scale 0: every scaled offset and text collapses, the file must stay valid).
TEST_F(PlatePlanWriting, DrawingFilesAreFiniteAndAudited) {
    for (bool configured : {true, false}) {
        if (configured) {
            test::InstallFixtureConfiguration();
        } else {
            test::InstallMissingConfiguration();
        }
        // Read after the configuration has been installed, since styles, layers and the drawing
        // scale come from it.
        const StartupGlobals& g = Globals();
        const TextStyles& s = g.styles;
        PlanInputs in;
        // Uses the configured dimension style in place of PlanDimStyle, so the plan follows the
        // scale of the configuration: 17 with the fixture and 0 without.
        const SteelBoxPlatePlan plan(in.origins, in.endGap, in.radius, in.spans, in.diaphragms,
                                     in.stiffeners, in.bearingOffsets, in.bearings,
                                     g.dimStyles.Dim100, {s.title, s.subtitle, s.annotation});
        Layers layers;
        // Replaces the test layers with the configured ones, so that the file refers to the layers
        // of the drawing itself.
        layers.text = g.layers.text;
        layers.tendon = g.layers.tendon;
        layers.dimension = g.layers.dimension;
        layers.construction = g.layers.construction;
        layers.centreLine = g.layers.centreLine;
        layers.dashed = g.layers.dashed;
        test::RunInTempDir([&](const std::filesystem::path&) {
            const std::filesystem::path file =
                test::WriteTestDrawing("plans.dxf", [&](DL_Dxf& dxf, DL_WriterA* dw) {
                    WriteAllSteps(plan, dxf, dw, layers);
                });
            const test::DxfFile dxf = test::ReadDxf(file);
            test::ExpectOnlyFiniteNumbers(dxf);
            EXPECT_TRUE(test::AuditedWithoutErrors(file)) << configured;
            // The plate hatch: 0.1 of the drawing scale (17), and a drawable 1 at scale 0.
            const std::vector<test::Record> hatches = dxf.Entities("HATCH");
            ASSERT_FALSE(hatches.empty());
            // Group code 41 is the pattern scale, and 0.1 × 17 = 1.7. The plate hatch is the last
            // HATCH because its step is written last; the ones before it belong to bearings and
            // arrows.
            EXPECT_DOUBLE_EQ(hatches.back().Real(41), configured ? 1.7 : 1.0);
        });
    }
    // The second pass leaves the missing configuration installed, so the fixture's is put back for
    // whatever test runs next.
    test::InstallFixtureConfiguration();
}

// ---- inputs the plan cannot use as they are ----

struct PlanCounts {
    // Top and bottom plan together, 5 + 3 = 8 for a complete plan.
    size_t outlines;
    size_t topStiffeners;
    // The G1 marks of the bottom plan, one for each inner support, so a single span has 0.
    size_t supportMarks;
    size_t endDiaphragmMarks;
    std::vector<size_t> diaphragmMarks;  // per span, bottom plan
    std::vector<size_t> bearings;        // per support
    // 10 in full. Six of these are bearing dimensions, three at each girder end, and four are the
    // half widths.
    size_t bottomAligned;
    size_t hatches;

    // A field added to the struct has to be compared here as well, or a difference in it would go
    // unnoticed.
    bool operator==(const PlanCounts& o) const {
        return outlines == o.outlines && topStiffeners == o.topStiffeners &&
               supportMarks == o.supportMarks && endDiaphragmMarks == o.endDiaphragmMarks &&
               diaphragmMarks == o.diaphragmMarks && bearings == o.bearings &&
               bottomAligned == o.bottomAligned && hatches == o.hatches;
    }
};

std::ostream& operator<<(std::ostream& out, const std::vector<size_t>& list) {
    // This overload has to be declared before the one for PlanCounts, which uses it for its two
    // lists.
    for (size_t n : list) out << n << " ";
    return out;
}

std::ostream& operator<<(std::ostream& out, const PlanCounts& c) {
    return out << "outlines " << c.outlines << ", top stiffeners " << c.topStiffeners
               << ", G1 " << c.supportMarks << ", G3 " << c.endDiaphragmMarks << ", G2 "
               << c.diaphragmMarks << ", bearings " << c.bearings << ", bottom aligned "
               << c.bottomAligned << ", hatches " << c.hatches;
}

PlanCounts CountsOf(const SteelBoxPlatePlan& plan) {
    // The values are matched to the fields by position, so their order must follow the struct. The
    // two empty braces are the lists filled below.
    PlanCounts c{plan.TopOutlines().size() + plan.BottomOutlines().size(),
                 plan.TopStiffenerLines().size(),
                 plan.BottomSupportMarks().size(),
                 plan.BottomEndDiaphragmMarks().size(),
                 {},
                 {},
                 plan.BottomAlignedDimensions().size(),
                 plan.Hatches().size()};
    // A span without marks still adds a 0, which keeps the position of each span visible in the
    // list.
    for (const auto& span : plan.BottomDiaphragmMarks()) c.diaphragmMarks.push_back(span.size());
    for (const auto& support : plan.BearingSymbols()) c.bearings.push_back(support.size());
    return c;
}

// Both lists are empty and do not hold zeros, so a plan that still had its spans or supports, only
// without content, would not compare equal.
const PlanCounts kNothing{0, 0, 0, 0, {}, {}, 0, 0};

TEST(PlatePlanInputs, WhatCannotBeBuiltIsLeftOutAndReported) {
    // The counts of an undamaged plan. A case that expects the same counts but a report lost
    // nothing that is counted, such as a station 500 past the girder end.
    const PlanCounts full{8, 28, 2, 2, {10, 12, 12}, {2, 2, 2, 2}, 10, 1};
    const struct {
        const char* name;
        // Changes one aspect of the default inputs, so what differs in the counts follows from
        // that change.
        std::function<void(PlanInputs&)> change;
        // Damage stays local where it can. Without bearings at the last support its three
        // dimensions go and 10 becomes 7. The stiffener group 2*300+1e400+2*300 keeps the two
        // lines before the oversized value, giving 2 + 9 + 9 + 5 = 25.
        PlanCounts expected;
        bool reported = true;
    } cases[] = {
        {"the drawing's inputs", [](PlanInputs&) {}, full, false},
        // One span: both end diaphragms in it, its first spacing's text may move outside.
        {"a single span",
         [](PlanInputs& in) {
             // A valid girder and not a damaged one: the spacings add up to 29940, the span less
             // two gaps of 30. The twelve G2 stations run from 1470 to 28970, there is no inner
             // support, and nothing is reported.
             in.spans = "30000";
             in.diaphragms = {"470+1000+11*2500+500+470"};
         },
         {8, 28, 0, 2, {12}, {2, 2}, 10, 1},
         false},
        // Stations past the girder end have no point on the axis.
        {"diaphragm station past the girder end",
         [](PlanInputs& in) { in.diaphragms[2] += "+500"; }, full},
        {"one bearing short at support 1",
         [](PlanInputs& in) { in.bearings.bearings[1].pop_back(); },
         {8, 28, 2, 2, {10, 12, 12}, {2, 1, 2, 2}, 10, 1}},
        {"no bearing list for the last support",
         [](PlanInputs& in) { in.bearings.bearings.pop_back(); },
         {8, 28, 2, 2, {10, 12, 12}, {2, 2, 2, 0}, 10, 1}},
        {"no bearing offsets for the last support",
         [](PlanInputs& in) { in.bearingOffsets.pop_back(); },
         {8, 28, 2, 2, {10, 12, 12}, {2, 2, 2, 0}, 7, 1}},
        {"two intermediate diaphragms in the last span",
         [](PlanInputs& in) { in.diaphragms[2] = "25000+2500+2000+470"; },
         {8, 28, 2, 2, {10, 12, 2}, {2, 2, 2, 2}, 10, 0}},
        // Without the last span's stations: no last end diaphragm, so no bearings there.
        {"no diaphragm notation for the last span",
         [](PlanInputs& in) { in.diaphragms.pop_back(); },
         {8, 28, 2, 1, {10, 12, 0}, {2, 2, 2, 0}, 7, 0}},
        // "1e400" reads as a number too large for a double.
        {"a stiffener spacing too large for a number",
         [](PlanInputs& in) { in.stiffeners[0] = "2*300+1e400+2*300"; },
         {8, 2 + 9 + 9 + 5, 2, 2, {10, 12, 12}, {2, 2, 2, 2}, 10, 1}},
        {"a bearing offset too large for a number",
         [](PlanInputs& in) { in.bearingOffsets[3] = "600+1e400"; },
         {8, 28, 2, 2, {10, 12, 12}, {2, 2, 2, 0}, 7, 1}},
        // The station itself lies off the axis; the last support's bearing dimensions would
        // stand beyond it.
        {"a last diaphragm spacing too large for a number",
         [](PlanInputs& in) { in.diaphragms[2] += "+1e400"; },
         {8, 28, 2, 2, {10, 12, 12}, {2, 2, 2, 2}, 7, 1}},
        {"five stiffener notations", [](PlanInputs& in) { in.stiffeners.pop_back(); },
         {8, 23, 2, 2, {10, 12, 12}, {2, 2, 2, 2}, 10, 1}},
        {"no origin", [](PlanInputs& in) { in.origins.clear(); }, kNothing},
        {"two text styles", [](PlanInputs& in) { in.styleCount = 2; }, kNothing},
        {"no span", [](PlanInputs& in) { in.spans = ""; }, kNothing},
        {"end gaps as long as the spans", [](PlanInputs& in) { in.endGap = 42500; }, kNothing},
        // G / r overflows: the axis would turn through no finite angle.
        {"the smallest radius there is",
         [](PlanInputs& in) { in.radius = -std::numeric_limits<double>::denorm_min(); },
         kNothing},
        // Every place of a view hangs on its origin and half widths.
        {"a bottom plate width that is not a number",
         [](PlanInputs& in) { in.bearings.bottomWidth = std::nan(""); }, kNothing},
        {"an infinite top plate width",
         [](PlanInputs& in) { in.bearings.topWidth = HUGE_VAL; }, kNothing},
        {"a top origin that is not a number",
         [](PlanInputs& in) { in.origins.front().x = std::nan(""); }, kNothing},
        {"an infinite bottom origin",
         [](PlanInputs& in) { in.origins.back().y = -HUGE_VAL; }, kNothing},
    };
    for (const auto& c : cases) {
        // New inputs for every case, so that no change carries over to the next.
        PlanInputs in;
        c.change(in);
        // Has to stand before Build, because the messages are written while the plan is being
        // constructed.
        test::CaptureStream errors(std::cerr);
        const SteelBoxPlatePlan plan = Build(in);
        EXPECT_EQ(CountsOf(plan), c.expected) << c.name;
        // Checks both directions: a damaged input must leave a message and a valid one must stay
        // silent.
        EXPECT_EQ(errors.Text().empty(), !c.reported) << c.name << ": " << errors.Text();
        // The counts do not cover titles, support lines and top aligned dimensions, so for a plan
        // that must be empty these are checked separately.
        if (c.expected == kNothing) {
            EXPECT_TRUE(plan.Titles().empty()) << c.name;
            EXPECT_TRUE(plan.TopSupportLines().empty()) << c.name;
            EXPECT_TRUE(plan.TopAlignedDimensions().empty()) << c.name;
        }
    }
}

}  // namespace
}  // namespace bridge
