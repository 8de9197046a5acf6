// Curve dimensions along straight and arc polylines, their chain, and the member comparisons
// of their equality. Style: h 2.5, width factor 0.7, scale 10, so one byte is 12.5 wide.
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/dimension.h"
#include "annotation/text_dxf_capture.h"
#include "geometry/plane_geometry.h"
#include "support/capture_stream.h"

namespace bridge {
namespace {

using Types = std::vector<std::string>;

constexpr double kTolerance = 1e-9;
const double kC = std::sqrt(0.5);
// tan(90° / 4): a quarter circle.
const double kQuarterBulge = std::tan(kPi / 8);

DimStyleSettings Style(int scale = 10) {
    return DimStyleSettings(2.0, 1.0, 0.5, 1.0, 2.5, "Dim100",
                            DL_StyleData("标注", 0, 0.0, 0.7, 0.0, 0, 2.5, "txt", ""), 1.5,
                            scale, 3.0);
}

void ExpectPoint(const DL_PointData& actual, double x, double y, const std::string& what) {
    EXPECT_NEAR(actual.x, x, 1e-6) << what;
    EXPECT_NEAR(actual.y, y, 1e-6) << what;
}

PolyLine Straight(double length) {
    return PolyLine({DL_VertexData(0, 0, 0, 0), DL_VertexData(length, 0, 0, 0)}, kOpenPolyline);
}

// The straight reference case: stretch (0, 0)–(1500, 0) of a 3000 line, offset 100, inner
// extension 35, outer 15, text offset 5.
CurveDimension Reference(double offset = 100, double to = 1500, const std::string& label = "",
                         int precision = kLengthStreamFormat) {
    return CurveDimension(Straight(3000), DL_VertexData(0, 0, 0, 0), DL_VertexData(to, 0, 0, 0),
                          offset, Style(), 35, 15, 5, false, precision, label);
}

TEST(CurveDimensionTest, StraightStretch) {
    const CurveDimension d = Reference();
    ASSERT_TRUE(d.IsValid());
    EXPECT_DOUBLE_EQ(d.Length(), 1500.0);
    EXPECT_EQ(d.LabelText(), "1500");
    EXPECT_DOUBLE_EQ(d.LabelWidth(), 50.0);
    const std::vector<DL_VertexData> line = d.DimensionLine().GetVertices();
    ASSERT_EQ(line.size(), 2u);
    ExpectPoint(line[0], 0, 100, "line start");
    ExpectPoint(line[1], 1500, 100, "line end");
    ExpectPoint(d.MidNormal(), 0, 1, "mid normal");
    ExpectPoint(d.MidTangent(), 1, 0, "mid tangent");
    // Centred on x = 750, 5 off the line.
    ExpectPoint(d.Label().InsertionPoint(), 725, 105, "label");
    EXPECT_DOUBLE_EQ(d.Label().Angle(), 0.0);
    EXPECT_DOUBLE_EQ(d.Label().Height(), 25.0);
    ExpectPoint(d.FirstEndLine().GetStartPoint(), 0, 115, "first end line, outer end");
    ExpectPoint(d.FirstEndLine().GetEndPoint(), 0, 65, "first end line, inner end");
    ExpectPoint(d.SecondEndLine().GetStartPoint(), 1500, 115, "second end line");
    ExpectPoint(d.SecondEndLine().GetEndPoint(), 1500, 65, "second end line");
    ExpectPoint(d.FirstEndMark().Tip(), 0, 100, "first mark");
    EXPECT_NEAR(d.FirstEndMark().Angle(), 180.0, kTolerance);
    ExpectPoint(d.SecondEndMark().Tip(), 1500, 100, "second mark");
    EXPECT_NEAR(d.SecondEndMark().Angle(), 0.0, kTolerance);
    EXPECT_DOUBLE_EQ(d.FirstEndMark().Size(), 10.0);
    EXPECT_DOUBLE_EQ(d.FirstEndMark().TailFactor(), 1.5);
}

TEST(CurveDimensionTest, LabelTextByPrecision) {
    struct Case {
        std::string label;
        int precision;
        const char* text;
    };
    const Case cases[] = {{"", 1, "1500.0"}, {"", 2, "1500.00"}, {"", 3, "1500.000"},
                          {"", 0, "1500"},   {"", 7, "1500"},    {"A=<>", 2, "A=<>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Reference(100, 1500, c.label, c.precision).LabelText(), c.text);
    }
}

// A quarter circle of radius 1000 about the origin, counter-clockwise from (1000, 0) to
// (0, 1000), or the same arc clockwise the other way.
PolyLine QuarterArc(bool clockwise) {
    if (clockwise) {
        return PolyLine({DL_VertexData(0, 1000, 0, -kQuarterBulge), DL_VertexData(1000, 0, 0, 0)},
                        kOpenPolyline);
    }
    return PolyLine({DL_VertexData(1000, 0, 0, kQuarterBulge), DL_VertexData(0, 1000, 0, 0)},
                    kOpenPolyline);
}

TEST(CurveDimensionTest, LabelSideAndReadingDirectionAlongArcs) {
    // Offset 100 to the left of travel: inwards (radius 900) on the counter-clockwise arc,
    // outwards (radius 1100) on the clockwise one. The label "1570.8" is 75 wide; the mid
    // point lies at 45°.
    struct Case {
        const char* name;
        bool clockwise;
        bool otherSide;
        double radius;
        DL_PointData normal;  // left normal of travel at the middle
        double angle;         // RoundTo(…, 3), radians
    };
    const Case cases[] = {
        {"ccw", false, false, 900, {-kC, -kC}, 2.356},       // reads along 135°
        {"ccw other side", false, true, 900, {-kC, -kC}, 5.498},
        {"cw", true, false, 1100, {kC, kC}, -0.784},         // −π/4, rounded towards +∞
        {"cw other side", true, true, 1100, {kC, kC}, 2.356},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PolyLine arc = QuarterArc(c.clockwise);
        const std::vector<DL_VertexData> v = arc.GetVertices();
        const CurveDimension d(arc, v[0], v[1], 100, Style(), 35, 15, 5, c.otherSide, 0, "");
        ASSERT_TRUE(d.IsValid());
        EXPECT_NEAR(d.Length(), 500 * kPi, 1e-9);
        EXPECT_EQ(d.LabelText(), "1570.8");
        const DL_PointData n = c.normal;
        const DL_PointData t(n.y, -n.x);  // the direction of travel
        ExpectPoint(d.MidNormal(), n.x, n.y, "mid normal");
        ExpectPoint(d.MidTangent(), t.x, t.y, "mid tangent");
        const DL_PointData middle(c.radius * kC, c.radius * kC);
        const DL_PointData expected = c.otherSide ? middle - n * 5.0 + t * 37.5
                                                  : middle + n * 5.0 - t * 37.5;
        ExpectPoint(d.Label().InsertionPoint(), expected.x, expected.y, "label");
        EXPECT_NEAR(d.Label().Angle(), c.angle, 1e-12);
    }
}

TEST(CurveDimensionTest, EndLinesAndMarksAlongArcs) {
    // Counter-clockwise: the line runs from (900, 0) up to (0, 900); its left normal points to
    // the centre. Clockwise: from (0, 1100) right and down to (1100, 0); its left normal
    // points outwards. The marks point backward at the start and forward at the end.
    struct Case {
        const char* name;
        bool clockwise;
        DL_PointData start, outer, inner;
        double startMark;
        DL_PointData end, endOuter;
        double endMark;
    };
    const Case cases[] = {
        {"ccw", false, {900, 0}, {885, 0}, {935, 0}, 270, {0, 900}, {0, 885}, 180},
        {"cw", true, {0, 1100}, {0, 1115}, {0, 1065}, 180, {1100, 0}, {1115, 0}, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PolyLine arc = QuarterArc(c.clockwise);
        const std::vector<DL_VertexData> v = arc.GetVertices();
        const CurveDimension d(arc, v[0], v[1], 100, Style(), 35, 15, 5, false, 0, "");
        ExpectPoint(d.FirstEndLine().GetStartPoint(), c.outer.x, c.outer.y, "first outer end");
        ExpectPoint(d.FirstEndLine().GetEndPoint(), c.inner.x, c.inner.y, "first inner end");
        ExpectPoint(d.FirstEndMark().Tip(), c.start.x, c.start.y, "first mark");
        EXPECT_NEAR(d.FirstEndMark().Angle(), c.startMark, 1e-9);
        ExpectPoint(d.SecondEndLine().GetStartPoint(), c.endOuter.x, c.endOuter.y,
                    "second outer end");
        ExpectPoint(d.SecondEndMark().Tip(), c.end.x, c.end.y, "second mark");
        EXPECT_NEAR(d.SecondEndMark().Angle(), c.endMark, 1e-9);
    }
}

TEST(CurveDimensionTest, MixedStretchReversesEndNormalsByTheirOwnSegments) {
    // A counter-clockwise quarter arc, then a right turn onto a straight leg up +y. The end
    // normal at the start comes from the arc (bulge > 0) and stays pointing to the centre,
    // the left of travel, although the chain turns right further on. Offset 0 keeps the
    // dimension line on the curve, so the end lines have no inner part.
    const PolyLine curve({DL_VertexData(1000, 0, 0, kQuarterBulge), DL_VertexData(0, 1000, 0, 0),
                          DL_VertexData(0, 2000, 0, 0)},
                         kOpenPolyline);
    const CurveDimension d(curve, DL_VertexData(1000, 0, 0, 0), DL_VertexData(0, 2000, 0, 0), 0,
                           Style(), 35, 15, 5, false, 0, "");
    ASSERT_TRUE(d.IsValid());
    ExpectPoint(d.FirstEndLine().GetStartPoint(), 985, 0, "first outer end, towards the centre");
    ExpectPoint(d.FirstEndLine().GetEndPoint(), 1000, 0, "first inner end");
    EXPECT_NEAR(d.FirstEndMark().Angle(), 270.0, 1e-9);
    // The straight leg runs along +y; its left normal is −x.
    ExpectPoint(d.SecondEndLine().GetStartPoint(), -15, 2000, "second outer end");
    EXPECT_NEAR(d.SecondEndMark().Angle(), 90.0, 1e-9);
    // Half of 500π + 1000 lies on the arc, at that arc length / 1000 radians.
    const double middle = (500 * kPi + 1000) / 2 / 1000;
    ExpectPoint(d.MidNormal(), -std::cos(middle), -std::sin(middle),
                "mid normal on the arc, towards the centre");

    // The mirror: a straight leg down −y, then a left turn onto a clockwise quarter arc about
    // the origin to (1000, 0). The end normal comes from the arc (bulge < 0), whose returned
    // normal points to the centre on the right of travel; turned round it points outwards,
    // +x, the left of the travel down −y there, although the chain turns left onto the arc.
    const PolyLine mirror({DL_VertexData(0, 2000, 0, 0),
                           DL_VertexData(0, 1000, 0, -kQuarterBulge), DL_VertexData(1000, 0, 0, 0)},
                          kOpenPolyline);
    const CurveDimension m(mirror, DL_VertexData(0, 2000, 0, 0), DL_VertexData(1000, 0, 0, 0), 0,
                           Style(), 35, 15, 5, false, 0, "");
    ASSERT_TRUE(m.IsValid());
    // The straight leg down −y: its left normal is +x.
    ExpectPoint(m.FirstEndLine().GetStartPoint(), 15, 2000, "mirror first outer end");
    EXPECT_NEAR(m.FirstEndMark().Angle(), 90.0, 1e-9);
    ExpectPoint(m.SecondEndLine().GetStartPoint(), 1015, 0, "mirror second outer end, outwards");
    ExpectPoint(m.SecondEndLine().GetEndPoint(), 1000, 0, "mirror second inner end");
    // Pointing forward, down −y (as −90° or 270°).
    EXPECT_NEAR(std::remainder(m.SecondEndMark().Angle() + 90.0, 360.0), 0.0, 1e-9);
}

TEST(CurveDimensionTest, MidNormalSideComesFromTheSegmentTheMiddleIsMeasuredOn) {
    // A straight leg (0, 0)–(1000, 0), then a clockwise arc of radius 1000 about (1000, −1000)
    // that is 1000.0008 long: the middle of the 2000.0008 lies 0.0004 into the arc. Rounded
    // to 3 decimals the point also lies on the straight leg, whose bulge is 0; the arc's own
    // bulge decides that its normal (to the centre, below) is turned round to the left of
    // travel, above the line.
    const double radius = 1000;
    const double sweep = 1000.0008 / radius;
    const PolyLine curve({DL_VertexData(0, 0, 0, 0),
                          DL_VertexData(1000, 0, 0, -std::tan(sweep / 4)),
                          DL_VertexData(1000 + radius * std::sin(sweep),
                                        -radius + radius * std::cos(sweep), 0, 0)},
                         kOpenPolyline);
    const std::vector<DL_VertexData> v = curve.GetVertices();
    const CurveDimension d(curve, v[0], v[2], 0, Style(), 35, 15, 5, false, 0, "");
    ASSERT_TRUE(d.IsValid());
    EXPECT_NEAR(d.Length(), 2000.0008, 1e-9);
    EXPECT_EQ(d.LabelText(), "2000");  // 4 bytes, 50 wide

    // α: how far round the arc the middle lies; travel (cos α, −sin α), left normal
    // (sin α, cos α).
    const double alpha = 0.0004 / radius;
    const DL_PointData n(std::sin(alpha), std::cos(alpha));
    const DL_PointData t(std::cos(alpha), -std::sin(alpha));
    const DL_PointData middle(1000 + radius * std::sin(alpha), -radius + radius * std::cos(alpha));
    ExpectPoint(d.MidNormal(), n.x, n.y, "mid normal, left of travel");
    ExpectPoint(d.MidTangent(), t.x, t.y, "mid tangent, along travel");
    const DL_PointData label = middle + n * 5.0 - t * 25.0;
    ExpectPoint(d.Label().InsertionPoint(), label.x, label.y, "label above the line");
    EXPECT_NEAR(d.Label().Angle(), 0.0, 1e-12);
}

TEST(CurveDimensionTest, InnerPartsStopShortOfTheCurve) {
    struct Case {
        double offset;
        double outerY, innerY;
    };
    const Case cases[] = {
        {100, 115, 65},  // the full 35
        {30, 45, 2},     // cut to 30 − 2 = 28
        {1.5, 16.5, 1.5},  // no room: no inner part
        {-30, -45, -2},  // below the curve the end line runs upwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const CurveDimension d = Reference(c.offset);
        ExpectPoint(d.FirstEndLine().GetStartPoint(), 0, c.outerY, "first outer end");
        ExpectPoint(d.FirstEndLine().GetEndPoint(), 0, c.innerY, "first inner end");
        ExpectPoint(d.SecondEndLine().GetEndPoint(), 1500, c.innerY, "second inner end");
    }
}

TEST(CurveDimensionTest, PlaceTextModes) {
    // L 1500, W 50: outside by (1500 + 50) / 2 along the line, sideways by s × h = 25.
    struct Case {
        int mode;
        double x, y;
    };
    const Case cases[] = {{0, -50, 105}, {1, 1500, 105}, {2, 725, 130}, {3, 725, 105},
                          {-1, 725, 105}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CurveDimension d = Reference();
        d.PlaceText(c.mode);
        ExpectPoint(d.Label().InsertionPoint(), c.x, c.y, "label");
    }
}

TEST(CurveDimensionTest, NoStretchToMeasureIsInvalidAndWritesNothing) {
    // A bound off the curve gives no stretch; two bounds at one point (equal at 3 decimals)
    // give a stretch of one vertex; a quarter arc of radius 50 about (1000, 1000), offset 50
    // towards its centre, shrinks to that one point. None has a segment to place the label,
    // the end lines and the marks on.
    const PolyLine smallArc({DL_VertexData(1050, 1000, 0, kQuarterBulge),
                             DL_VertexData(1000, 1050, 0, 0)},
                            kOpenPolyline);
    struct Case {
        const char* name;
        PolyLine curve;
        DL_VertexData start, end;
        double offset;
    };
    const Case cases[] = {
        {"off the curve", Straight(3000), DL_VertexData(0, 500, 0, 0),
         DL_VertexData(1500, 0, 0, 0), 100},
        {"one point", Straight(3000), DL_VertexData(1000, 0, 0, 0), DL_VertexData(1000, 0, 0, 0),
         100},
        {"one point at 3 decimals", Straight(3000), DL_VertexData(1000, 0, 0, 0),
         DL_VertexData(1000.0003, 0, 0, 0), 100},
        {"offset onto the centre", smallArc, DL_VertexData(1050, 1000, 0, 0),
         DL_VertexData(1000, 1050, 0, 0), 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveDimension d(c.curve, c.start, c.end, c.offset, Style(), 35, 15, 5, false, 0,
                               "");
        EXPECT_FALSE(d.IsValid());
        EXPECT_TRUE(d.DimensionLine().GetVertices().empty());
        test::CaptureStream err(std::cerr);
        const std::vector<test::Record> entities = test::CaptureEntities(
            [&](DL_Dxf& dxf, DL_WriterA* dw) { d.Draw(dxf, dw, test::TestLayer("标注")); });
        EXPECT_TRUE(entities.empty());
        EXPECT_NE(err.Text().find("not written"), std::string::npos);
    }
    // Offset 40 leaves an arc of radius 10: a valid dimension.
    EXPECT_TRUE(CurveDimension(smallArc, DL_VertexData(1050, 1000, 0, 0),
                               DL_VertexData(1000, 1050, 0, 0), 40, Style(), 35, 15, 5, false, 0,
                               "")
                    .IsValid());
}

TEST(CurveDimensionTest, DrawWritesLabelLineEndLinesAndMarks) {
    const DL_Attributes layer = test::TestLayer("标注");
    const CurveDimension d = Reference();
    const std::vector<test::Record> entities =
        test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) { d.Draw(dxf, dw, layer); });
    ASSERT_EQ(test::EntityTypes(entities),
              (Types{"TEXT", "LWPOLYLINE", "LINE", "LINE", "LINE", "HATCH", "LINE", "HATCH"}));
    for (const test::Record& e : entities) EXPECT_EQ(e.Value(8), "标注");
    EXPECT_EQ(entities[0].Value(1), "1500");
    EXPECT_DOUBLE_EQ(entities[0].Real(10), 725.0);
    EXPECT_DOUBLE_EQ(entities[0].Real(20), 105.0);
    EXPECT_EQ(entities[1].Int(90), 2);
    EXPECT_DOUBLE_EQ(entities[1].Real(20, 1), 100.0);
    EXPECT_DOUBLE_EQ(entities[2].Real(21), 65.0);
    // The first mark's tail: from its tip (0, 100) back 1.5 × 10 to (15, 100).
    EXPECT_DOUBLE_EQ(entities[4].Real(10), 0.0);
    EXPECT_NEAR(entities[4].Real(11), 15.0, 1e-9);

    // 25 long: shorter than the two arrowheads (1.5 × 10 each), so they are left out.
    const CurveDimension shortOne = Reference(100, 25);
    const std::vector<test::Record> bare = test::CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { shortOne.Draw(dxf, dw, layer); });
    EXPECT_EQ(test::EntityTypes(bare), (Types{"TEXT", "LWPOLYLINE", "LINE", "LINE"}));
}

// ---- MergeEqualCurveDimensions ----

// Dimensions between consecutive x positions along one straight curve, offsets given per
// dimension (100 when not given).
std::vector<CurveDimension> Row(const std::vector<double>& xs,
                                const std::vector<double>& offsets = {}) {
    const PolyLine curve = Straight(10000);
    std::vector<CurveDimension> row;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const double offset = i < offsets.size() ? offsets[i] : 100.0;
        row.emplace_back(curve, DL_VertexData(xs[i], 0, 0, 0), DL_VertexData(xs[i + 1], 0, 0, 0),
                         offset, Style(), 35, 15, 5, false, 0, "");
    }
    return row;
}

TEST(CurveDimensionChainTest, MergesLengthsEqualAtThreeDecimals) {
    struct Span {
        double from, to;
        std::string label;
    };
    struct Case {
        const char* name;
        std::vector<double> xs;
        std::vector<Span> expected;
    };
    const std::vector<Case> cases = {
        {"1500.0004 and 1499.9996 merge", {0, 1500.0004, 3000}, {{0, 3000, "2×1500"}}},
        {"1500.0004 and 1500.0006 do not",
         {0, 1500.0004, 3000.001},
         {{0, 1500.0004, "1500"}, {1500.0004, 3000.001, "1500"}}},
        {"three equal", {0, 1500, 3000, 4500}, {{0, 4500, "3×1500"}}},
        {"equal then shorter",
         {0, 1500, 3000, 3500},
         {{0, 3000, "2×1500"}, {3000, 3500, "500"}}},
        {"shorter then equal", {0, 500, 2000, 3500}, {{0, 500, "500"}, {500, 3500, "2×1500"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CurveDimension> merged =
            MergeEqualCurveDimensions(Row(c.xs), false, false);
        ASSERT_EQ(merged.size(), c.expected.size());
        for (size_t i = 0; i < merged.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectPoint(merged[i].StartVertex(), c.expected[i].from, 0, "start");
            ExpectPoint(merged[i].EndVertex(), c.expected[i].to, 0, "end");
            EXPECT_EQ(merged[i].LabelText(), c.expected[i].label);
        }
    }
    EXPECT_TRUE(MergeEqualCurveDimensions({}, true, true).empty());
}

TEST(CurveDimensionChainTest, MergedDimensionsTakeThePreviousDimensionsSettings) {
    // Offsets 100, 200, 300 over 1500, 1500, 500: the run is rebuilt with the second
    // dimension's offset, the lone last one kept as it was.
    const std::vector<CurveDimension> row = Row({0, 1500, 3000, 3500}, {100, 200, 300});
    const std::vector<CurveDimension> merged = MergeEqualCurveDimensions(row, false, false);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_DOUBLE_EQ(merged[0].Offset(), 200.0);
    ExpectPoint(merged[0].DimensionLine().GetVertices()[0], 0, 200, "run line");
    EXPECT_TRUE(merged[1] == row[2]);
}

TEST(CurveDimensionChainTest, OverWideLabelsMoveWithoutStaggering) {
    // Lengths 20, 21 and 22: every two-byte label (25 wide) is too wide, and each is moved.
    const std::vector<CurveDimension> row = Row({0, 20, 41, 63});
    struct Case {
        bool firstOutside, lastOutside;
        double dx[3], dy[3];
    };
    // Outside before: −(20 + 25) / 2; outside after: +(22 + 25) / 2; sideways: +25 in y.
    const Case cases[] = {
        {false, false, {0, 0, 0}, {25, 25, 25}},
        {true, true, {-22.5, 0, 23.5}, {0, 25, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstOutside << c.lastOutside);
        const std::vector<CurveDimension> merged =
            MergeEqualCurveDimensions(row, c.firstOutside, c.lastOutside);
        ASSERT_EQ(merged.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const DL_PointData unmoved = row[i].Label().InsertionPoint();
            ExpectPoint(merged[i].Label().InsertionPoint(), unmoved.x + c.dx[i],
                        unmoved.y + c.dy[i], "label");
        }
    }

    // A single dimension whose label is too wide goes sideways whatever the flags.
    const std::vector<CurveDimension> single = MergeEqualCurveDimensions(Row({0, 20}), true, true);
    ASSERT_EQ(single.size(), 1u);
    ExpectPoint(single[0].Label().InsertionPoint(), row[0].Label().InsertionPoint().x,
                row[0].Label().InsertionPoint().y + 25, "single");
    const std::vector<CurveDimension> fits = MergeEqualCurveDimensions(Row({0, 1500}), true, true);
    EXPECT_TRUE(fits[0] == Row({0, 1500})[0]);
}

// ---- equality ----

TEST(CurveDimensionEqualityTest, WholeDimensions) {
    EXPECT_TRUE(Reference() == Reference());
    EXPECT_FALSE(Reference() == Reference(101));
    EXPECT_FALSE(Reference() == Reference(100, 1500, "x"));
    EXPECT_FALSE(Reference() == Reference(100, 1500.0004));  // lengths compare exactly
    CurveDimension moved = Reference();
    moved.PlaceText(kTextShifted);
    EXPECT_FALSE(moved == Reference());
    EXPECT_TRUE(CurveDimension() == CurveDimension());
}

TEST(CurveDimensionEqualityTest, TextsCompareRoundedPointsAndExactNumbers) {
    const DL_StyleData style = test::TestStyle("标注", 3.5, 0.7);
    const TextEntity a({1, 2}, "A", 10, style, 30);
    EXPECT_TRUE(MembersEqual(a, TextEntity({1.0004, 2}, "A", 10, style, 30)));
    // The width factor is not compared.
    const DL_StyleData wider = test::TestStyle("标注", 3.5, 0.9);
    EXPECT_TRUE(MembersEqual(a, TextEntity({1, 2}, "A", 10, wider, 30)));
    EXPECT_FALSE(MembersEqual(a, TextEntity({1.001, 2}, "A", 10, style, 30)));
    EXPECT_FALSE(MembersEqual(a, TextEntity({1, 2}, "B", 10, style, 30)));
    EXPECT_FALSE(MembersEqual(a, TextEntity({1, 2}, "A", 11, style, 30)));
    EXPECT_FALSE(MembersEqual(a, TextEntity({1, 2}, "A", 10, style, 30.0001)));
    const DL_StyleData song = test::TestStyle("宋体", 3.5, 0.7);
    EXPECT_FALSE(MembersEqual(a, TextEntity({1, 2}, "A", 10, song, 30)));
}

TEST(CurveDimensionEqualityTest, LinesArrowheadsAndHatches) {
    EXPECT_TRUE(MembersEqual(LineData({0, 0}, {1, 1}), LineData({0.0004, 0}, {1, 1.0004})));
    EXPECT_FALSE(MembersEqual(LineData({0, 0}, {1, 1}), LineData({0, 0}, {1, 1.001})));

    const Arrowhead arrow({0, 0}, 0, 10, 1.5);
    EXPECT_TRUE(MembersEqual(arrow, Arrowhead({0.0001, 0}, 0, 10, 1.5)));
    EXPECT_FALSE(MembersEqual(arrow, Arrowhead({0, 0}, 0, 10.01, 1.5)));
    EXPECT_FALSE(MembersEqual(arrow, Arrowhead({0, 0}, 0, 10, 2)));  // tail end moves

    const CircleData circle({0, 0}, 250);
    const Hatch hatch = Hatch::FromCircle(circle, 2, 30, "ANSI31");
    EXPECT_TRUE(MembersEqual(hatch, Hatch::FromCircle(circle, 2, 30, "ANSI31")));
    // Edge fields other than polyline vertices compare exactly.
    const CircleData nudged({0.0001, 0}, 250);
    EXPECT_FALSE(MembersEqual(hatch, Hatch::FromCircle(nudged, 2, 30, "ANSI31")));
    EXPECT_FALSE(MembersEqual(hatch, Hatch::FromCircle(circle, 1, 30, "ANSI31")));
    EXPECT_FALSE(MembersEqual(hatch, Hatch::FromCircle(circle, 2, 30, "BRICK")));
    EXPECT_FALSE(MembersEqual(hatch, Hatch::FromCircles(circle, {DL_VertexData(5, 5, 0, 1)}, 2, 30,
                                                        "ANSI31")));

    HatchEdgeData polyline;
    polyline.polylineVertices = {DL_VertexData(0, 0, 0, 0.5), DL_VertexData(1, 0, 0, 0)};
    HatchEdgeData rounded = polyline;
    rounded.polylineVertices[0].bulge = 0.5004;
    EXPECT_TRUE(MembersEqual(polyline, rounded));
    rounded.radius = 1e-9;
    EXPECT_FALSE(MembersEqual(polyline, rounded));
}

TEST(CurveDimensionEqualityTest, Polylines) {
    const PolyLine a({DL_VertexData(0, 0, 0, 0.2), DL_VertexData(10, 0, 0, 0),
                      DL_VertexData(10, 10, 0, 0)},
                     kOpenPolyline);
    EXPECT_TRUE(MembersEqual(a, a));
    PolyLine closed = a;
    closed.SetClosed(kClosedPolyline);
    EXPECT_FALSE(MembersEqual(a, closed));
    // Vertices equal after rounding, but the segment lengths differ: not equal.
    const PolyLine nudged({DL_VertexData(0, 0, 0, 0.2), DL_VertexData(10, 0, 0, 0),
                           DL_VertexData(10, 10.0004, 0, 0)},
                          kOpenPolyline);
    EXPECT_FALSE(MembersEqual(a, nudged));
    EXPECT_TRUE(MembersEqual(PolyLine(), PolyLine()));
}

}  // namespace
}  // namespace bridge
