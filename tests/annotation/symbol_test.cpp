// Slope triangles and labels, station labels, section marks, coordinate axes and bearing
// symbols: their geometry, worked out by hand, and the entities they write. With text height
// 3.5 and width factor 0.7 one byte is 3.5 × 5/7 × 0.7 = 1.75 wide per unit of scale.
#include "annotation/symbol.h"

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/text_dxf_capture.h"
#include "geometry/plane_geometry.h"
#include "support/capture_stream.h"

namespace bridge {
namespace {

using test::CaptureEntities;
using test::EntityTypes;
using Types = std::vector<std::string>;

const DL_StyleData kStyle = test::TestStyle("标注", 3.5, 0.7);
// The three layers have different names, so group 8 of a captured entity shows which of Draw's
// layer arguments reached it. The order of those arguments differs between symbols.
const DL_Attributes kText = test::TestLayer("文字");
const DL_Attributes kLine = test::TestLayer("构造");
const DL_Attributes kLabelLine = test::TestLayer("标注");

constexpr double kTolerance = 1e-9;

// Failures are reported at the lines of this helper, so what has to name the point. Both
// coordinates are checked even if the first one is off.
void ExpectPoint(const DL_PointData& actual, double x, double y, const std::string& what) {
    EXPECT_NEAR(actual.x, x, kTolerance) << what;
    EXPECT_NEAR(actual.y, y, kTolerance) << what;
}

bool Finite(const DL_PointData& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// ---- StationLabel ----

TEST(StationLabelTest, TextsFromWholeThousandths) {
    struct Case {
        double station;
        bool metresOnly;
        const char* text;
        int kilometres;
    };
    // The station is rounded to whole thousandths once and only then split. 12045.3 gives
    // 12045300, so 12 km and 45300 thousandths, printed as 045.300. Splitting before rounding
    // would turn 12099.9996 into 99.9996 m and lose the carry. The minus sign has to be written
    // separately, because −45.3 has 0 kilometres and an int 0 carries no sign; the metres-only
    // form shows no sign at all.
    const Case cases[] = {
        {12045.3, false, "EK12+045.300", 12},
        {12045.3, true, "+045.300", 12},
        {5.0, false, "EK0+005.000", 0},
        {12000.0, false, "EK12+000.000", 12},
        {1021.571, false, "EK1+021.571", 1},        // 1021570.9999… thousandths
        {12099.9996, false, "EK12+100.000", 12},    // never "+0100.000"
        {12999.9996, false, "EK13+000.000", 13},    // the rounding carries into the kilometres
        {999.9996, false, "EK1+000.000", 1},
        {-45.3, false, "EK-0+045.300", 0},          // sign, kilometres, "+", metres
        {-1045.3, false, "EK-1+045.300", -1},
        {-45.3, true, "+045.300", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const StationLabel label({0, 0}, "EK", c.station, 1, kStyle, c.metresOnly);
        EXPECT_EQ(label.Text().Text(), c.text);
        EXPECT_EQ(label.Kilometres(), c.kilometres);
    }
}

TEST(StationLabelTest, UnderlineAndTextPlacement) {
    // "EK12+045.300": 12 bytes × 0.5 / 0.7 × 3.5 × 0.7 × 100 = 2100.
    StationLabel label({1000, 2000}, "EK", 12045.3, 100, kStyle, false);
    ExpectPoint(label.Underline().GetStartPoint(), 1000, 2000, "underline start");
    ExpectPoint(label.Underline().GetEndPoint(), 3100, 2000, "underline end");
    // The text stands half a unit of scale above the underline, 0.5 × 100 = 50, and starts at the
    // same x.
    ExpectPoint(label.Text().InsertionPoint(), 1000, 2050, "text");
    EXPECT_DOUBLE_EQ(label.Text().Height(), 350.0);
    EXPECT_DOUBLE_EQ(label.Text().Angle(), 0.0);

    // The setter must rebuild both text and underline: 8 × 1.75 × 100 = 1400, so the line now ends
    // at 1000 + 1400.
    label.SetMetresOnly(true);  // "+045.300": 8 bytes, 1400
    EXPECT_TRUE(label.MetresOnly());
    EXPECT_EQ(label.Text().Text(), "+045.300");
    ExpectPoint(label.Underline().GetEndPoint(), 2400, 2000, "shorter underline");

    // Drawn after the setter, so the file has to show the rebuilt state. Group 1 is the text, 8
    // the layer and 11 the x of the line's end.
    const std::vector<test::Record> entities =
        CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) { label.Draw(dxf, dw, kText); });
    ASSERT_EQ(EntityTypes(entities), (Types{"TEXT", "LINE"}));
    EXPECT_EQ(entities[0].Value(1), "+045.300");
    EXPECT_EQ(entities[1].Value(8), "文字");
    EXPECT_DOUBLE_EQ(entities[1].Real(11), 2400.0);
}

// A station has a chainage only when it is a number whose kilometres fit the int they are kept
// in (below 2^31 km). Any other station gets no text and writes nothing, with a message; the
// last one that fits is written in full.
TEST(StationLabelTest, StationsWithoutAChainageWriteNothing) {
    // The limit applies to the magnitude. −2^31 would itself fit a 32-bit int, yet that station
    // gets no chainage either.
    const struct {
        double station;
        const char* text;  // nullptr: no chainage
        int kilometres;
    } cases[] = {
        {std::nan(""), nullptr, 0},
        {HUGE_VAL, nullptr, 0},
        {-HUGE_VAL, nullptr, 0},
        {1e16, nullptr, 0},           // its thousandths do not fit a 64-bit integer
        {-2147483648000.0, nullptr, 0},  // 2^31 km
        {2147483646999.5, "EK2147483646+999.500", 2147483646},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.station);
        // Even without a chainage the object stays usable: empty text, 0 kilometres and a finite
        // underline. Callers can ask HasChainage() before they draw.
        const StationLabel label({0, 0}, "EK", c.station, 1, kStyle, false);
        EXPECT_EQ(label.HasChainage(), c.text != nullptr);
        EXPECT_EQ(label.Text().Text(), c.text != nullptr ? c.text : "");
        EXPECT_EQ(label.Kilometres(), c.kilometres);
        EXPECT_TRUE(Finite(label.Underline().GetEndPoint()));

        // The capture starts after the label has been constructed, so the message expected below
        // has to come from Draw and not from the constructor.
        test::CaptureStream err(std::cerr);
        const std::vector<test::Record> entities =
            CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) { label.Draw(dxf, dw, kText); });
        if (c.text != nullptr) {
            EXPECT_EQ(EntityTypes(entities), (Types{"TEXT", "LINE"}));
            EXPECT_EQ(err.Text(), "");
        } else {
            EXPECT_TRUE(entities.empty());
            EXPECT_NE(err.Text(), "");
        }
    }
}

// ---- SlopeLabel ----

TEST(SlopeLabelTest, ArrowPointsDownhillAndTextStaysAboveIt) {
    // s 10: arrow length A = 3 × 3.5 = 10.5, A × s = 105; one byte of text is 17.5 wide, so
    // "10.00%" is exactly as wide as the arrow is long.
    struct Case {
        double slope;
        const char* text;
    };
    // The text shows the slope's magnitude in percent with two decimals. The sign appears only in
    // the arrow's direction, so −0.015 reads "1.50%". 1.5 covers a slope steeper than 45°, and 0.0
    // the case with no downhill side.
    const Case cases[] = {{0.02, "2.00%"}, {-0.015, "1.50%"}, {0.1, "10.00%"},
                          {1.5, "150.00%"}, {0.0, "0.00%"}, {-0.5, "50.00%"}};
    const DL_PointData p(500, 300);
    for (const Case& c : cases) {
        for (bool onLeft : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.slope << (onLeft ? " on the left" : ""));
            const SlopeLabel label(p, kStyle, 10, c.slope, 1.0, onLeft);
            const double theta = std::atan(c.slope);
            // u runs along the slope towards +x and n is u turned 90° to the left, so n points to
            // the upper side of the line for every slope, rising or falling.
            const DL_PointData u(std::cos(theta), std::sin(theta));
            const DL_PointData n(-std::sin(theta), std::cos(theta));
            // p is one end of the arrow and q the other, 105 away along the slope. The side
            // decides where q lies; the sign of the slope then decides which end is the tip. With
            // slope 0.02 on the right, q is the higher end, so the tip is at p.
            const DL_PointData q = onLeft ? p - u * 105.0 : p + u * 105.0;
            // Downhill: the tip at the lower end, the tail reaching the upper end; a level
            // arrow points to +x.
            const bool qIsTip = c.slope != 0.0 ? q.y < p.y : q.x > p.x;
            const DL_PointData& tip = qIsTip ? q : p;
            const DL_PointData& tail = qIsTip ? p : q;

            EXPECT_EQ(label.Text().Text(), c.text);
            const Arrowhead& arrow = label.Arrow();
            ExpectPoint(arrow.Tip(), tip.x, tip.y, "tip");
            ExpectPoint(arrow.TailEnd(), tail.x, tail.y, "tail end");
            // "2.00%" has 5 bytes and is 87.5 wide, so its insertion point lies 43.75 back from
            // the arrow's middle and 10 up the normal. "150.00%" is 122.5 wide and overhangs the
            // 105 long arrow equally at both ends.
            const double width = 17.5 * std::string(c.text).size();
            const DL_PointData middle = (p + q) * 0.5;
            const DL_PointData insertion = middle - u * (width / 2) + n * 10.0;
            ExpectPoint(label.Text().InsertionPoint(), insertion.x, insertion.y, "text");
            // The text follows θ itself, even where the arrow points the opposite way. θ stays
            // between −90° and 90°, so the text is never upside down.
            EXPECT_NEAR(label.Text().Angle(), theta, kTolerance);
            EXPECT_TRUE(Finite(arrow.Tip()) && Finite(arrow.TailEnd()));
            for (const DL_VertexData& v : arrow.Outline()) EXPECT_TRUE(Finite(v));
            EXPECT_TRUE(Finite(label.Text().InsertionPoint()));
        }
    }
}

TEST(SlopeLabelTest, ArrowTable) {
    // Tip and angle by side and sign; θ of −0.015 is −0.859°: right and down.
    const DL_PointData p(0, 0);
    const double up = std::atan(0.02) * 180 / kPi;
    const double down = std::atan(-0.015) * 180 / kPi;
    struct Case {
        double slope;
        bool onLeft;
        bool tipAtBase;
        double angle;
    };
    // The angle depends on the sign alone: a rising slope turns the arrow by 180° so that it
    // points back down to the left, a falling one keeps θ. The side only decides whether the tip
    // or the tail end sits on the base point, which is why each angle appears twice.
    const Case cases[] = {{0.02, true, false, up + 180}, {-0.015, true, true, down},
                          {0.02, false, true, up + 180}, {-0.015, false, false, down}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slope << " " << c.onLeft);
        const SlopeLabel label(p, kStyle, 10, c.slope, 1.0, c.onLeft);
        EXPECT_NEAR(label.Arrow().Angle(), c.angle, kTolerance);
        // Compared exactly and not within the tolerance: where the tip is the base point it has to
        // be that point itself, not one computed back from the other end.
        EXPECT_EQ(label.Arrow().Tip().x == 0.0 && label.Arrow().Tip().y == 0.0, c.tipAtBase);
        EXPECT_DOUBLE_EQ(label.Arrow().Size(), 10.0);
        EXPECT_NEAR(label.Arrow().TailLength(), 105.0, kTolerance);
    }
}

TEST(SlopeLabelTest, DrawsArrowThenText) {
    const SlopeLabel label({0, 0}, kStyle, 10, 0.04, 1.0, false);
    const std::vector<test::Record> entities =
        CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) { label.Draw(dxf, dw, kLine); });
    // An arrowhead writes two entities, its tail as a LINE and its filled head as a HATCH. Draw
    // takes a single layer here, so arrow and text share it.
    ASSERT_EQ(EntityTypes(entities), (Types{"LINE", "HATCH", "TEXT"}));
    EXPECT_EQ(entities[2].Value(1), "4.00%");
    for (const test::Record& e : entities) EXPECT_EQ(e.Value(8), "构造");
}

// ---- SlopeTriangle ----

TEST(SlopeTriangleTest, CornersPerQuadrant) {
    // Corner (10, 20), rise 10, run 150: hypotenuse from B to A.
    struct Case {
        int quadrant;
        double ax, ay, bx, by;
    };
    // The given point is the right-angled corner. A lies above or below it by the rise, B to its
    // left or right by the run. Quadrant 0 puts A at 20 − 10 = 10 and B at 10 + 150 = 160;
    // quadrant 1 mirrors B to 10 − 150 = −140.
    const Case cases[] = {{0, 10, 10, 160, 20}, {1, 10, 10, -140, 20},
                          {2, 10, 30, -140, 20}, {3, 10, 30, 160, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quadrant);
        const SlopeTriangle triangle({10, 20}, 10, 150, c.quadrant, 1, kStyle);
        ExpectPoint(triangle.Hypotenuse().GetStartPoint(), c.bx, c.by, "B");
        ExpectPoint(triangle.Hypotenuse().GetEndPoint(), c.ax, c.ay, "A");
        // Checked with ASSERT because the lines below index both labels. The vertical leg is
        // stored first, the horizontal one second.
        ASSERT_EQ(triangle.LegLabels().size(), 2u);
        EXPECT_EQ(triangle.LegLabels()[0].Text().Text(), "1");   // 10 × 0.1, stream format
        EXPECT_EQ(triangle.LegLabels()[1].Text().Text(), "15");  // 150 × 0.1
        const LineData vertical = triangle.LegLabels()[0].GetLine();
        const LineData horizontal = triangle.LegLabels()[1].GetLine();
        EXPECT_DOUBLE_EQ(vertical.GetLength(), 10.0);
        EXPECT_DOUBLE_EQ(horizontal.GetLength(), 150.0);
        // Quadrants 0 and 2 run the vertical leg from the corner, 1 and 3 towards it.
        const bool fromCorner = c.quadrant == 0 || c.quadrant == 2;
        // The alternating directions keep the triangle to the left of both legs as they run, in
        // every quadrant. In quadrant 0 the label stands to the right of its leg's direction, so
        // outside the triangle; reversing a leg would move its text to the inside.
        ExpectPoint(fromCorner ? vertical.GetStartPoint() : vertical.GetEndPoint(), 10, 20,
                    "vertical leg at the corner");
        ExpectPoint(fromCorner ? horizontal.GetEndPoint() : horizontal.GetStartPoint(), 10, 20,
                    "horizontal leg at the corner");
    }
}

TEST(SlopeTriangleTest, LabelsStayCentredOnTheirLegs) {
    // Quadrant 0 at the origin, s 1: the horizontal leg runs from (150, 0) to the corner; its
    // measured "15.0" stands 0.5 above the leg centred on x = 75, reading along +x; the new
    // text "15" (3.5 wide) keeps that middle. The vertical leg (0, 0)→(0, −10) reads upwards
    // at x = −0.5, centred on y = −5.
    const SlopeTriangle triangle({0, 0}, 10, 150, 0, 1, kStyle);
    const TextEntity& vertical = triangle.LegLabels()[0].Text();
    const TextEntity& horizontal = triangle.LegLabels()[1].Text();
    ExpectPoint(horizontal.InsertionPoint(), 75 - 1.75, 0.5, "horizontal leg text");
    EXPECT_NEAR(horizontal.AngleDegrees(), 0.0, kTolerance);
    // "1" is 1.75 wide and reads upwards, so centring it on y = −5 starts it half a width lower,
    // at −5.875. The offset of 0.5 from the leg is the same as for the horizontal one.
    ExpectPoint(vertical.InsertionPoint(), -0.5, -5 - 0.875, "vertical leg text");
    EXPECT_NEAR(vertical.AngleDegrees(), 90.0, kTolerance);
}

TEST(SlopeTriangleTest, RebuildsOnQuadrantAndMove) {
    SlopeTriangle triangle({0, 0}, 10, 150, 0, 1, kStyle);
    // Each setter lays out the whole triangle again from the stored values. The quadrant has to
    // survive the move: B ends at 100 − 150 = −50 and A at 100 + 10 = 110, still as in quadrant 2.
    triangle.SetQuadrant(2);
    EXPECT_EQ(triangle.Quadrant(), 2);
    ExpectPoint(triangle.Hypotenuse().GetStartPoint(), -150, 0, "B");
    ExpectPoint(triangle.Hypotenuse().GetEndPoint(), 0, 10, "A");
    triangle.MoveTo({100, 100});
    ExpectPoint(triangle.Hypotenuse().GetStartPoint(), -50, 100, "moved B");
    ExpectPoint(triangle.Hypotenuse().GetEndPoint(), 100, 110, "moved A");
    // A rebuild replaces the leg labels. If it appended them, there would be six after the
    // constructor and two changes.
    EXPECT_EQ(triangle.LegLabels().size(), 2u);
}

TEST(SlopeTriangleTest, DegenerateTriangles) {
    // A quadrant outside 0 to 3: zero lines at the origin, no labels.
    const SlopeTriangle outside({5, 5}, 10, 150, 4, 1, kStyle);
    // The lines stay at the drawing's origin and not at the given corner (5, 5), because no layout
    // is made for an unknown quadrant.
    ExpectPoint(outside.Hypotenuse().GetStartPoint(), 0, 0, "start");
    ExpectPoint(outside.Hypotenuse().GetEndPoint(), 0, 0, "end");
    EXPECT_TRUE(outside.LegLabels().empty());

    // A level slope has no vertical leg to label.
    const SlopeTriangle level({0, 0}, 0, 150, 0, 1, kStyle);
    // With no vertical leg the horizontal label moves up to index 0, so code that reads
    // LegLabels() cannot take index 0 for the vertical leg without checking the size.
    ASSERT_EQ(level.LegLabels().size(), 1u);
    EXPECT_EQ(level.LegLabels()[0].Text().Text(), "15");
    EXPECT_TRUE(Finite(level.LegLabels()[0].Text().InsertionPoint()));
}

TEST(SlopeTriangleTest, DrawsHypotenuseThenEachLabelWithItsLeg) {
    const SlopeTriangle triangle({0, 0}, 10, 150, 0, 1, kStyle);
    const std::vector<test::Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { triangle.Draw(dxf, dw, kText, kLine); });
    // A leg label writes its text before its line, and the vertical leg comes first. Draw takes
    // the text layer before the line layer, the reverse of SectionMark.
    ASSERT_EQ(EntityTypes(entities), (Types{"LINE", "TEXT", "LINE", "TEXT", "LINE"}));
    const std::vector<std::string> layers = {"构造", "文字", "构造", "文字", "构造"};
    for (size_t i = 0; i < entities.size(); ++i) EXPECT_EQ(entities[i].Value(8), layers[i]);
    EXPECT_EQ(entities[1].Value(1), "1");
    EXPECT_EQ(entities[3].Value(1), "15");
}

// ---- SectionMark ----

void ExpectStroke(const std::vector<DL_VertexData>& stroke,
                  const std::vector<DL_PointData>& expected, const char* what) {
    // A failed ASSERT leaves only this helper, not the calling test, but it keeps the loop from
    // indexing past the expected points. A bulge of 0 means that the segment is straight.
    ASSERT_EQ(stroke.size(), expected.size()) << what;
    for (size_t i = 0; i < stroke.size(); ++i) {
        ExpectPoint(stroke[i], expected[i].x, expected[i].y, what);
        EXPECT_DOUBLE_EQ(stroke[i].bulge, 0.0);
    }
}

TEST(SectionMarkTest, StrokesArrowsAndLabelsPerCode) {
    // P (0, 0), distance 100, s 10, h 3.5: L = 35, Q = (0, −100). The label "Ⅰ" is 2 GBK bytes.
    struct Arrow {
        double x, y, angle;
    };
    struct Case {
        int code;
        std::vector<DL_PointData> lower, upper;
        std::vector<Arrow> arrows;
        double labelX;
    };
    const double leftShift = -(0.7 * 3.5 * 0.7 * 2 * 10 + 1.2 * 35);  // −76.3
    // Without arrows a stroke is one segment of length L; with arrows a foot of length L is added
    // at its outer end, pointing to the chosen side. The feet lie at y = −100 and y = 35. The
    // order of the points changes with the side: code 8 runs the lower stroke down and out along
    // the foot, code 4 runs in from the foot and up.
    const std::vector<Case> cases = {
        {8, {{0, -65}, {0, -100}, {35, -100}}, {{35, 35}, {0, 35}, {0, 0}},
         {{35, -100, 0}, {35, 35, 0}}, 42},
        {4, {{-35, -100}, {0, -100}, {0, -65}}, {{0, 0}, {0, 35}, {-35, 35}},
         {{-35, -100, 180}, {-35, 35, 180}}, leftShift},
        {0, {{0, -100}, {0, -65}}, {{0, 35}, {0, 0}}, {}, 7},
        {12, {{0, -100}, {0, -65}}, {{0, 35}, {0, 0}}, {}, 7},  // left + right bits: neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const SectionMark mark({0, 0}, "Ⅰ", kStyle, 10, 100, c.code);
        ExpectStroke(mark.LowerStroke(), c.lower, "lower stroke");
        ExpectStroke(mark.UpperStroke(), c.upper, "upper stroke");
        // The strokes and arrows are compared on their own, so code 12 has to take the plain form
        // in both: two points per stroke and an empty arrow list.
        ASSERT_EQ(mark.Arrows().size(), c.arrows.size());
        for (size_t i = 0; i < c.arrows.size(); ++i) {
            const Arrowhead& arrow = mark.Arrows()[i];
            ExpectPoint(arrow.Tip(), c.arrows[i].x, c.arrows[i].y, "arrow tip");
            EXPECT_DOUBLE_EQ(arrow.Angle(), c.arrows[i].angle);
            EXPECT_DOUBLE_EQ(arrow.Size(), 10.0);
            // The tail runs back along the foot, its length L.
            const double back = c.arrows[i].angle == 0 ? -35 : 35;
            ExpectPoint(arrow.TailEnd(), c.arrows[i].x + back, c.arrows[i].y, "tail end");
        }
        // To the right the label starts 1.2 × 35 = 42 from the line, past the foot, and without
        // arrows 0.2 × 35 = 7. To the left its own width has to be added, 34.3 for two bytes, so
        // that it ends before the foot begins. Both labels share one x, at the heights of P and Q.
        ExpectPoint(mark.UpperLabel().InsertionPoint(), c.labelX, 0, "upper label");
        ExpectPoint(mark.LowerLabel().InsertionPoint(), c.labelX, -100, "lower label");
        EXPECT_EQ(mark.UpperLabel().Text(), "Ⅰ");
        EXPECT_DOUBLE_EQ(mark.LowerLabel().Height(), 35.0);
    }
}

TEST(SectionMarkTest, ScaleZeroStaysFinite) {
    // Scale 0 makes L zero, so foot, tail and head shrink to single points. A direction found by
    // dividing by such a length would give NaN, and the outline is checked too because its points
    // go into the hatch.
    const SectionMark mark({10, 10}, "A", kStyle, 0, 100, kSectionArrowsRight);
    ASSERT_EQ(mark.Arrows().size(), 2u);
    for (const Arrowhead& arrow : mark.Arrows()) {
        EXPECT_TRUE(Finite(arrow.Tip()) && Finite(arrow.TailEnd()));
        for (const DL_VertexData& v : arrow.Outline()) EXPECT_TRUE(Finite(v));
    }
}

TEST(SectionMarkTest, DrawsLabelsStrokesThenArrows) {
    const SectionMark arrows({0, 0}, "Ⅰ", kStyle, 10, 100, kSectionArrowsRight);
    const std::vector<test::Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { arrows.Draw(dxf, dw, kLine, kText); });
    ASSERT_EQ(EntityTypes(entities), (Types{"TEXT", "TEXT", "LWPOLYLINE", "LWPOLYLINE", "LINE",
                                            "HATCH", "LINE", "HATCH"}));
    EXPECT_DOUBLE_EQ(entities[0].Real(20), -100.0);  // the lower label first
    EXPECT_DOUBLE_EQ(entities[1].Real(20), 0.0);
    // Labels come first and everything else follows on the line layer, so a count of two splits
    // the list.
    for (size_t i = 0; i < entities.size(); ++i) {
        EXPECT_EQ(entities[i].Value(8), i < 2 ? "文字" : "构造") << i;
    }
    const test::Record& lower = entities[2];
    // Group 90 is the number of vertices and 70 the flags, 0 for an open polyline. The second
    // argument of Real picks the occurrence of a repeated group: 0 is the first vertex, 2 the
    // third, at the end of the foot.
    EXPECT_EQ(lower.Int(90), 3);
    EXPECT_EQ(lower.Int(70), 0);
    EXPECT_DOUBLE_EQ(lower.Real(10, 0), 0.0);
    EXPECT_DOUBLE_EQ(lower.Real(20, 0), -65.0);
    EXPECT_DOUBLE_EQ(lower.Real(10, 2), 35.0);
    EXPECT_DOUBLE_EQ(lower.Real(20, 2), -100.0);

    const SectionMark plain({0, 0}, "Ⅰ", kStyle, 10, 100, 0);
    const std::vector<test::Record> straight = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { plain.Draw(dxf, dw, kLine, kText); });
    ASSERT_EQ(EntityTypes(straight), (Types{"TEXT", "TEXT", "LWPOLYLINE", "LWPOLYLINE"}));
    EXPECT_EQ(straight[2].Int(90), 2);
}

// ---- CoordinateAxesSymbol ----

TEST(CoordinateAxesTest, AxesArrowsAndLabelsPerQuadrant) {
    // O (100, 200), a 50, b 40, s 2, h 3.5. "X" is 1 byte, "坐标原点O" 9 bytes:
    // wx = 0.35 × 1 × 3.5 + 1.5 = 2.725; w0 = 0.35 × 9 × 3.5 × 4/3 + 0.75 = 15.45.
    struct Case {
        int quadrant;
        double exX, eyY, xAngle, yAngle;
        DL_PointData xLabel, yLabel, originLabel;
    };
    // The X label stands 1.5 × 2 = 3 above its axis and 3 inside a left end; at a right end its
    // width is taken off, 150 − 2 × 2.725 = 144.55. The Y label stays 3 to the right of its axis
    // and 3 inside the end. The origin label goes diagonally opposite the axes: in quadrant 0 it
    // starts at 100 − 2 × 15.45 = 69.1 and y = 200 − (3.5 + 0.75) × 2 = 191.5.
    const Case cases[] = {
        {0, 150, 240, 0, 90, {144.55, 203}, {103, 237}, {69.1, 191.5}},
        {1, 50, 240, 180, 90, {53, 203}, {103, 237}, {101.5, 191.5}},
        {2, 50, 160, 180, 270, {53, 203}, {103, 163}, {101.5, 201.5}},
        {3, 150, 160, 0, 270, {144.55, 203}, {103, 163}, {69.1, 201.5}},
        {7, 150, 160, 0, 270, {144.55, 203}, {103, 163}, {69.1, 201.5}},  // like 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quadrant);
        const CoordinateAxesSymbol axes({100, 200}, 50, 40, 2, c.quadrant, kStyle, "X", "Y",
                                        "坐标原点O");
        ExpectPoint(axes.Origin(), 0, 0, "stored origin");
        ExpectPoint(axes.XArrow().Tip(), c.exX, 200, "x arrow");
        ExpectPoint(axes.YArrow().Tip(), 100, c.eyY, "y arrow");
        EXPECT_DOUBLE_EQ(axes.XArrow().Angle(), c.xAngle);
        EXPECT_DOUBLE_EQ(axes.YArrow().Angle(), c.yAngle);
        EXPECT_DOUBLE_EQ(axes.XArrow().Size(), 2.0);
        // The tail is 3 × s = 6 long whatever the text height, unlike a slope label's arrow, whose
        // length grows with the height.
        EXPECT_NEAR(axes.XArrow().TailLength(), 6.0, kTolerance);
        ASSERT_EQ(axes.AxisLines().size(), 2u);
        // Each axis line runs from its far end back to the origin, so the arrow tip and the line's
        // start point coincide.
        ExpectPoint(axes.AxisLines()[0].GetStartPoint(), c.exX, 200, "x axis end");
        ExpectPoint(axes.AxisLines()[0].GetEndPoint(), 100, 200, "x axis origin");
        ExpectPoint(axes.AxisLines()[1].GetStartPoint(), 100, c.eyY, "y axis end");
        ExpectPoint(axes.AxisLines()[1].GetEndPoint(), 100, 200, "y axis origin");
        ASSERT_EQ(axes.Labels().size(), 3u);
        ExpectPoint(axes.Labels()[0].InsertionPoint(), c.xLabel.x, c.xLabel.y, "x label");
        ExpectPoint(axes.Labels()[1].InsertionPoint(), c.yLabel.x, c.yLabel.y, "y label");
        ExpectPoint(axes.Labels()[2].InsertionPoint(), c.originLabel.x, c.originLabel.y,
                    "origin label");
        EXPECT_EQ(axes.Labels()[2].Text(), "坐标原点O");
    }
}

TEST(CoordinateAxesTest, DrawsLinesArrowsThenLabels) {
    const CoordinateAxesSymbol axes({0, 0}, 50, 40, 2, 2, kStyle, "X", "Y", "O");
    const std::vector<test::Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { axes.Draw(dxf, dw, kText, kLine); });
    // Both axis lines come before both arrows, so entities 2 to 5 are the two tail and head pairs
    // and the labels start at 6. Quadrant 2 points left and down, which gives the negative
    // coordinates below.
    ASSERT_EQ(EntityTypes(entities), (Types{"LINE", "LINE", "LINE", "HATCH", "LINE", "HATCH",
                                            "TEXT", "TEXT", "TEXT"}));
    EXPECT_DOUBLE_EQ(entities[0].Real(10), -50.0);  // the x axis first
    EXPECT_DOUBLE_EQ(entities[1].Real(20), -40.0);
    EXPECT_DOUBLE_EQ(entities[2].Real(10), -50.0);  // the x arrow's tail
    EXPECT_EQ(entities[6].Value(1), "X");
    EXPECT_EQ(entities[7].Value(1), "Y");
    EXPECT_EQ(entities[8].Value(1), "O");
    for (size_t i = 0; i < entities.size(); ++i) {
        EXPECT_EQ(entities[i].Value(8), i < 6 ? "构造" : "文字") << i;
    }
}

// ---- Bearing, BearingSymbol ----

TEST(BearingTest, TypeFromTheLastTwoBytes) {
    struct Case {
        const char* name;
        bool freeAlong;
        int type;
        bool reported;
    };
    // GD and SX settle the type alone, whatever the flag says. DX and unknown endings take the
    // direction from the flag. Two bytes are enough, so "GD" by itself counts as a full ending,
    // while a single byte cannot be compared and is reported.
    const Case cases[] = {
        {"LSPZ2500GD", false, kBearingFixed, false},
        {"LSPZ2500GD", true, kBearingFixed, false},
        {"LSPZ2500SX", true, kBearingFreeBoth, false},
        {"LSPZ2500DX", false, kBearingFreeAcross, false},
        {"LSPZ2500DX", true, kBearingFreeAlong, false},
        {"LSPZ2500gd", false, kBearingFreeAcross, false},  // case-sensitive
        {"GD", false, kBearingFixed, false},
        {"支座固定", false, kBearingFreeAcross, false},
        {"D", false, kBearingFreeAcross, true},  // too short: reported, typed by the flag
        {"", true, kBearingFreeAlong, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture has to be in place before the Bearing is built, because the constructor both
        // finds the type and reports a name that is too short.
        test::CaptureStream err(std::cerr);
        const Bearing bearing(c.name, c.freeAlong);
        EXPECT_EQ(bearing.Type(), c.type);
        EXPECT_EQ(bearing.ModelName(), c.name);
        EXPECT_EQ(err.Text().empty(), !c.reported) << err.Text();
    }
}

// Expects arrows that point away from the centre, one for each angle and in that order. The tip
// lies tipDistance from the centre and the tail reaches back to it, so the tail is longer than the
// nominal arrow length.
void ExpectArrows(const BearingSymbol& symbol, const DL_PointData& centre, double tipDistance,
                  const std::vector<double>& angles, double size) {
    ASSERT_EQ(symbol.Arrows().size(), angles.size());
    for (size_t i = 0; i < angles.size(); ++i) {
        SCOPED_TRACE(angles[i]);
        const Arrowhead& arrow = symbol.Arrows()[i];
        const double a = angles[i] * kPi / 180;
        ExpectPoint(arrow.Tip(), centre.x + tipDistance * std::cos(a),
                    centre.y + tipDistance * std::sin(a), "tip");
        EXPECT_DOUBLE_EQ(arrow.Angle(), angles[i]);
        EXPECT_DOUBLE_EQ(arrow.Size(), size);
        ExpectPoint(arrow.TailEnd(), centre.x, centre.y, "tail back to the centre");
    }
}

TEST(BearingSymbolTest, ArrowsPerType) {
    // s 25: arrows 37.5 long with their tips 1.5 × 37.5 + 250 = 306.25 from the centre.
    const DL_PointData p(1000, 500);
    struct Case {
        const char* name;
        double axis;
        std::vector<double> angles;
    };
    // Angles are absolute, in degrees, and start from the bearing's axis. Movement across an axis
    // of 30° gives 30 + 90 = 120 and its opposite 300; movement in both directions gives four
    // arrows a quarter turn apart; a fixed bearing has none.
    const std::vector<Case> cases = {
        {"LSPZ2500SX", 0, {0, 90, 180, 270}},
        {"LSPZ2500DX", 30, {120, 300}},  // across the axis
        {"LSPZ2500GD", 30, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BearingSymbol symbol(p, Bearing(c.name, false), kStyle, 25, 45.0, c.axis);
        ExpectArrows(symbol, p, 306.25, c.angles, 25.0);
    }
    // The same model name with the flag set turns the pair onto the axis itself, 30° and 210°. The
    // flag is thus the only thing that separates the two DX forms.
    const BearingSymbol along(p, Bearing("LSPZ2500DX", true), kStyle, 25, 45.0, 30);
    ExpectArrows(along, p, 306.25, {30, 210}, 25.0);
}

TEST(BearingSymbolTest, CircleAndHatch) {
    struct Case {
        unsigned scale;
        double hatchScale;
    };
    // Whole tenths of the scale; 1 where that gives 0.
    const Case cases[] = {{25, 2.0}, {100, 10.0}, {10, 1.0}, {5, 1.0}, {0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const BearingSymbol symbol({1000, 500}, Bearing("LSPZ2500SX", false), kStyle, c.scale,
                                   0.0, 0.0);
        ExpectPoint(symbol.Circle().GetCentre(), 1000, 500, "centre");
        // The radius is 250 at every scale, including 0; only the arrows and the hatch pattern
        // depend on the scale.
        EXPECT_DOUBLE_EQ(symbol.Circle().GetRadius(), 250.0);
        EXPECT_DOUBLE_EQ(symbol.Fill().Data().scale, c.hatchScale);
        EXPECT_DOUBLE_EQ(symbol.Fill().Data().angle, 30.0);
        EXPECT_EQ(symbol.Fill().Data().pattern, "ANSI31");
        EXPECT_EQ(symbol.Fill().LoopCount(), 1);
        // The hatch has its own boundary, a single loop whose edge is a circle, and it has to
        // match the radius of the circle drawn.
        EXPECT_DOUBLE_EQ(symbol.Fill().FirstEdge().radius, 250.0);
    }
    // s 0 (no configuration): degenerate arrows, still finite, tails back to the centre.
    const BearingSymbol zero({1000, 500}, Bearing("LSPZ2500SX", false), kStyle, 0, 0.0, 0.0);
    // The arrow length is 0, so the tips fall on the circle, 1.5 × 0 + 250 = 250 from the centre.
    // Tails are still drawn from there, so the direction must come from the angle and not from the
    // size.
    ExpectArrows(zero, {1000, 500}, 250.0, {0, 90, 180, 270}, 0.0);
}

TEST(BearingSymbolTest, LabelForms) {
    const DL_PointData p(1000, 500);
    // Label angle 45 on axis 30: the leader leaves at 75° and is 15 × s long.
    const BearingSymbol angled(p, Bearing("LSPZ2500GD", false), kStyle, 25, 45.0, 30.0);
    const std::vector<DL_VertexData>& leader = angled.Label().Leader();
    ASSERT_EQ(leader.size(), 3u);
    const double a = 75 * kPi / 180;
    ExpectPoint(leader[1], 1000 + 375 * std::cos(a), 500 + 375 * std::sin(a), "knee");
    ASSERT_EQ(angled.Label().UpperTexts().size(), 1u);
    EXPECT_EQ(angled.Label().UpperTexts()[0].Text(), "LSPZ2500GD");
    EXPECT_EQ(angled.Label().LowerTexts()[0].Text(), "");
    EXPECT_EQ(angled.Scale(), 0);  // the inputs are kept by the code form only
    EXPECT_EQ(angled.BearingRecord().ModelName(), "");

    // Code 9 (up-right): a 45° leg rising 10 × s.
    const BearingSymbol coded(p, Bearing("LSPZ2500GD", false), kStyle, 25, 9, 30.0);
    ExpectPoint(coded.Label().Leader()[1], 1250, 750, "knee");
    EXPECT_EQ(coded.Label().UpperTexts()[0].Text(), "LSPZ2500GD");
    ExpectPoint(coded.Position(), 1000, 500, "kept position");
    EXPECT_DOUBLE_EQ(coded.Angle(), 30.0);
    EXPECT_EQ(coded.Scale(), 25);
    EXPECT_EQ(coded.BearingRecord().Type(), kBearingFixed);
}

TEST(BearingSymbolTest, DrawOrderAndLayers) {
    const DL_Attributes symbolLayer = test::TestLayer("钢束");
    const BearingSymbol fixed({0, 0}, Bearing("LSPZ2500GD", false), kStyle, 25, 45.0, 0.0);
    const std::vector<test::Record> entities = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        fixed.Draw(dxf, dw, symbolLayer, kLabelLine, kText);
    });
    // No arrows for a fixed bearing: the circle, its hatch, then the label's leader, upper
    // and lower text and its (empty) bubble text.
    ASSERT_EQ(EntityTypes(entities),
              (Types{"CIRCLE", "HATCH", "LWPOLYLINE", "TEXT", "TEXT", "TEXT"}));
    const std::vector<std::string> layers = {"钢束", "钢束", "标注", "文字", "文字", "文字"};
    for (size_t i = 0; i < entities.size(); ++i) EXPECT_EQ(entities[i].Value(8), layers[i]);
    EXPECT_DOUBLE_EQ(entities[0].Real(40), 250.0);
    // ANSI31 at scale 2 and angle 30: one line at 75°, offset 3.175 × 2 across it.
    const test::Record& hatch = entities[1];
    // Group 2 is the pattern name, 41 its scale and 52 its rotation. Groups 53, 45 and 46 describe
    // the pattern line and have to be written already rotated and scaled: ANSI31 runs at 45°, so
    // 45 + 30 = 75°.
    EXPECT_EQ(hatch.Value(2), "ANSI31");
    EXPECT_DOUBLE_EQ(hatch.Real(41), 2.0);
    EXPECT_DOUBLE_EQ(hatch.Real(52), 30.0);
    EXPECT_NEAR(hatch.Real(53), 75.0, kTolerance);
    // The offset points across the line, at 75 + 90 = 165°. cos 165° equals −sin 75° and sin 165°
    // equals cos 75°, which gives the signs of the x and y parts.
    EXPECT_NEAR(hatch.Real(45), -6.35 * std::sin(75 * kPi / 180), 1e-9);
    EXPECT_NEAR(hatch.Real(46), 6.35 * std::cos(75 * kPi / 180), 1e-9);
    EXPECT_EQ(entities[3].Value(1), "LSPZ2500GD");

    const BearingSymbol free({0, 0}, Bearing("LSPZ2500SX", false), kStyle, 25, 45.0, 0.0);
    const std::vector<test::Record> all = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        free.Draw(dxf, dw, symbolLayer, kLabelLine, kText);
    });
    // Four arrows give four LINE and HATCH pairs at 1 to 8, between the circle and its own hatch.
    // An arrow's HATCH therefore comes first, and the circle's has to be told apart by its pattern
    // name or its position.
    ASSERT_EQ(EntityTypes(all), (Types{"CIRCLE", "LINE", "HATCH", "LINE", "HATCH", "LINE",
                                       "HATCH", "LINE", "HATCH", "HATCH", "LWPOLYLINE", "TEXT",
                                       "TEXT", "TEXT"}));
    EXPECT_EQ(all[9].Value(2), "ANSI31");  // the circle's hatch after the arrows
}

// A symbol drawn without a writer (a drawing that could not be opened) writes nothing and must
// not dereference the missing writer.
TEST(SymbolWithoutWriterTest, EverySymbolWritesNothing) {
    // Symbols are built as usual, since construction needs no writer. The station has a chainage
    // and the bearing has arrows, so Draw cannot return early for want of something to write.
    const SlopeTriangle triangle({0, 0}, 10, 150, 0, 1, kStyle);
    const SlopeLabel slope({0, 0}, kStyle, 10, 0.04, 1.0, false);
    const StationLabel station({0, 0}, "EK", 12045.3, 10, kStyle, false);
    const CoordinateAxesSymbol axes({0, 0}, 50, 40, 2, 0, kStyle, "X", "Y", "O");
    const BearingSymbol bearing({0, 0}, Bearing("LSPZ2500SX", false), kStyle, 25, 45.0, 0.0);
    // The capture's own writer is left unnamed and nullptr is passed in its place. A symbol that
    // used the missing writer would crash the test, and the empty record list shows that nothing
    // reached the file another way.
    const std::vector<test::Record> written = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA*) {
        // The three codes take a mark through its plain form and both arrow forms, so the strokes,
        // labels and arrowheads each meet the missing writer.
        for (int code : {0, int{kSectionArrowsLeft}, int{kSectionArrowsRight}}) {
            SectionMark({0, 0}, "Ⅰ", kStyle, 10, 100, code).Draw(dxf, nullptr, kLine, kText);
        }
        triangle.Draw(dxf, nullptr, kText, kLine);
        slope.Draw(dxf, nullptr, kLine);
        station.Draw(dxf, nullptr, kText);
        axes.Draw(dxf, nullptr, kText, kLine);
        bearing.Draw(dxf, nullptr, kLine, kLabelLine, kText);
    });
    EXPECT_TRUE(written.empty());
}

}  // namespace
}  // namespace bridge
