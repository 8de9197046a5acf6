/*
 * Builds length labels, value labels and broken lines from round-number geometry and compares
 * text, insertion point and angle with positions worked out by hand. The same objects are then
 * drawn into a captured DXF stream, where the tests check the kinds of entity, their order and
 * their layers. The expected coordinates rest on kStyle: text is 3.5 high and 1.75 wide per byte,
 * both multiplied by the scale, so a change of style shifts nearly every number. Angles are
 * compared as raw degrees, so 0 and 360 count as different, and 450 is a legitimate expected
 * value.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/label.h"
#include "annotation/text_dxf_capture.h"

namespace bridge {
namespace {

using test::CaptureEntities;
using test::EntityTypes;
using test::Record;
using test::TestLayer;
using test::TestStyle;

// Height 3.5, width factor 0.7: at scale s one byte is 1.75 × s wide.
const DL_StyleData kStyle = TestStyle("标注", 3.5, 0.7);
// Three different layer names, so that group 8 of a captured entity shows which of the layer
// arguments of Draw it was given.
const DL_Attributes kTextLayer = TestLayer("文字");
const DL_Attributes kLineLayer = TestLayer("钢束");
const DL_Attributes kLeaderLayer = TestLayer("标注");

void ExpectPoint(const DL_PointData& p, double x, double y, const std::string& what) {
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

// The insertion point is the lower left corner of the text as it reads, so a text at 180 degrees
// extends to the left of it and downwards. Position and angle must be checked together: the same
// box on paper has two descriptions, one for each reading direction.
void ExpectText(const TextEntity& text, const std::string& value, double x, double y,
                double degrees, const std::string& what) {
    EXPECT_EQ(text.Text(), value) << what;
    ExpectPoint(text.InsertionPoint(), x, y, what);
    EXPECT_NEAR(text.AngleDegrees(), degrees, 1e-9) << what;
}

// ---- LineLengthLabel ----

TEST(LineLengthLabelTest, MeasuredLabelSitsUnderTheLineOnceUpright) {
    // "100.0" is 8.75 wide at scale 1.
    LineLengthLabel label(LineData(DL_PointData(0, 0), DL_PointData(1000, 0)), 1, kStyle, 0.5,
                          true, true, 0.1);
    // The measured 1000 is multiplied by the factor 0.1, giving "100.0". On the right of a line
    // running along +x the text first reads backwards: it starts half a width past the middle, 500
    // + 4.375, and its body hangs down from y = -0.5.
    ExpectText(label.Text(), "100.0", 504.375, -0.5, 180.0, "as built");
    // Turning adds 180 degrees and moves the insertion point to the opposite corner of the same
    // box: 504.375 - 8.75 = 495.625 and -0.5 - 3.5 = -4. The space covered on the drawing stays
    // the same.
    label.MakeUpright();
    // Centred under (500, 0), its top 0.5 below the line.
    ExpectText(label.Text(), "100.0", 495.625, -4.0, 360.0, "upright");
    // This constructor takes no leader, so the leader's end stays at the origin, and the captured
    // entities below contain a single LINE.
    ExpectPoint(label.Leader().GetEndPoint(), 0, 0, "no leader");

    const std::vector<Record> entities = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        label.Draw(dxf, dw, kTextLayer, kLineLayer, kLeaderLayer);
    });
    // ASSERT, not EXPECT: a wrong count must end the test here, because the lines below index into
    // the vector.
    ASSERT_EQ(EntityTypes(entities), (std::vector<std::string>{"TEXT", "LINE"}));
    EXPECT_EQ(entities[0].Value(8), "文字");
    EXPECT_EQ(entities[1].Value(8), "钢束");
    EXPECT_NEAR(entities[1].Real(11), 1000.0, 1e-9);
}

// One row of the placement table. The line's name is the key that StartOf and EndOf turn into
// coordinates, and text is the insertion point, not the centre of the text.
struct GivenCase {
    const char* line;
    bool perpendicular;
    bool rightSide;
    DL_PointData text;
    DL_PointData leaderEnd;
    double angle;
};

// StartOf and EndOf must know the same names between them. A name that neither lists gives the
// origin twice, which is a line of no length.
DL_PointData StartOf(const std::string& line) {
    if (line == "left") return DL_PointData(100, 0);
    if (line == "down") return DL_PointData(0, 100);
    return DL_PointData(0, 0);
}

DL_PointData EndOf(const std::string& line) {
    if (line == "right") return DL_PointData(100, 0);
    if (line == "up") return DL_PointData(0, 100);
    return DL_PointData(0, 0);
}

// Along the line, the text starts at 50 - 1.75 + 0.35 = 48.6: half its width back, then a tenth of
// its height forward. Its baseline is 1 from the line on the left, while on the right its top is
// 1.5 from the line, hence -5. Across the line, the text keeps 0.35 clear both of the line and of
// the leader. The leader is 3.5 + 0.35 = 3.85 long in both layouts. The other three directions are
// the first one rotated about the middle of the line.
TEST(LineLengthLabelTest, GivenTextPlacementByFlags) {
    // "G1" (3.5 wide, height 3.5) at the middle of lines of length 100 running right, left,
    // up and down; positions worked out in Python from the placement rules.
    const GivenCase cases[] = {
        {"right", false, true, {48.6, -5}, {50, -3.85}, 360},
        {"right", false, false, {48.6, 1}, {50, 3.85}, 360},
        {"right", true, true, {50.35, -0.35}, {50, -3.85}, 270},
        {"right", true, false, {50.35, 3.85}, {50, 3.85}, 270},
        {"left", false, true, {51.4, 5}, {50, 3.85}, 180},
        {"left", false, false, {51.4, -1}, {50, -3.85}, 180},
        {"left", true, true, {49.65, 0.35}, {50, 3.85}, 90},
        {"left", true, false, {49.65, -3.85}, {50, -3.85}, 90},
        {"up", false, true, {5, 48.6}, {3.85, 50}, 90},
        {"up", false, false, {-1, 48.6}, {-3.85, 50}, 90},
        {"up", true, true, {0.35, 50.35}, {3.85, 50}, 0},
        {"up", true, false, {-3.85, 50.35}, {-3.85, 50}, 0},
        {"down", false, true, {-5, 51.4}, {-3.85, 50}, 270},
        {"down", false, false, {1, 51.4}, {3.85, 50}, 270},
        {"down", true, true, {-0.35, 49.65}, {-3.85, 50}, 180},
        {"down", true, false, {3.85, 49.65}, {3.85, 50}, 180},
    };
    for (const GivenCase& c : cases) {
        const std::string what = std::string(c.line) + (c.perpendicular ? " across" : " along") +
                                 (c.rightSide ? " right" : " left");
        // After the position 0.5 come the side, three drawing flags and the across flag. The
        // drawing flags are all on here, so that the leader can be checked as well as the text.
        const LineLengthLabel label("G1", StartOf(c.line), EndOf(c.line), 1, kStyle, 0.5,
                                    c.rightSide, true, true, true, c.perpendicular);
        ExpectText(label.Text(), "G1", c.text.x, c.text.y, c.angle, what);
        // The leader starts on the line itself, at the fraction 0.5 between start and end,
        // whichever side the text is on.
        ExpectPoint(label.Leader().GetStartPoint(), 0.5 * (EndOf(c.line).x + StartOf(c.line).x),
                    0.5 * (EndOf(c.line).y + StartOf(c.line).y), what + " leader start");
        ExpectPoint(label.Leader().GetEndPoint(), c.leaderEnd.x, c.leaderEnd.y, what + " leader");
    }
}

// The first text is built at 360 degrees and must be recognised as upright as it stands. If it
// were turned regardless, it would end at 540 and its insertion point would jump to the opposite
// corner.
TEST(LineLengthLabelTest, UprightTurnsOnlyTextsReadingLeftwards) {
    LineLengthLabel rightwards("G1", DL_PointData(0, 0), DL_PointData(100, 0), 1, kStyle, 0.5,
                               false, true, false, false, false);
    rightwards.MakeUpright();
    EXPECT_NEAR(rightwards.Text().AngleDegrees(), 360.0, 1e-9);
    ExpectPoint(rightwards.Text().InsertionPoint(), 48.6, 1, "left alone");

    LineLengthLabel leftwards("G1", DL_PointData(100, 0), DL_PointData(0, 0), 1, kStyle, 0.5,
                              false, true, false, false, false);
    // Before this call the text is at (51.4, -1) and 180 degrees, as in the "left", along,
    // left-hand row of the table above. The turn does not move it to the other side of the line.
    leftwards.MakeUpright();
    EXPECT_NEAR(leftwards.Text().AngleDegrees(), 360.0, 1e-9);
    // Turned in place: the far upper corner of the old box, (51.4 − 3.5, −1 − 3.5).
    ExpectPoint(leftwards.Text().InsertionPoint(), 47.9, -4.5, "turned");
}

// Each label writes text, then line, then leader, and leaves out what its flags switch off. Three
// labels go into one capture, so the list of types also shows that the last one adds nothing.
TEST(LineLengthLabelTest, DrawFollowsTheFlagsInOrder) {
    const LineLengthLabel all("G2", DL_PointData(0, 0), DL_PointData(0, 1000), 1, kStyle, 0.3,
                              true, true, true, true, true);
    const LineLengthLabel textOnly("G2", DL_PointData(0, 0), DL_PointData(0, 1000), 1, kStyle,
                                   0.3, true, true, false, false, false);
    const LineLengthLabel nothing("G2", DL_PointData(0, 0), DL_PointData(0, 1000), 1, kStyle,
                                  0.3, true, false, false, false, false);
    const std::vector<Record> entities = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        all.Draw(dxf, dw, kTextLayer, kLineLayer, kLeaderLayer);
        textOnly.Draw(dxf, dw, kTextLayer, kLineLayer, kLeaderLayer);
        nothing.Draw(dxf, dw, kTextLayer, kLineLayer, kLeaderLayer);
    });
    ASSERT_EQ(EntityTypes(entities), (std::vector<std::string>{"TEXT", "LINE", "LINE", "TEXT"}));
    EXPECT_EQ(entities[0].Value(8), "文字");
    EXPECT_EQ(entities[1].Value(8), "钢束");
    EXPECT_NEAR(entities[1].Real(21), 1000.0, 1e-9);
    // The leader: from the point at 0.3 outwards on the right (+x) by w + 0.1 h.
    EXPECT_EQ(entities[2].Value(8), "标注");
    EXPECT_NEAR(entities[2].Real(10), 0.0, 1e-9);
    EXPECT_NEAR(entities[2].Real(20), 300.0, 1e-9);
    EXPECT_NEAR(entities[2].Real(11), 3.85, 1e-9);
    EXPECT_EQ(entities[3].Value(8), "文字");
}

// ---- SegmentLengthLabel ----

TEST(SegmentLengthLabelTest, TextStandsOutsideTheArcWhicheverWayItBulges) {
    // Sine and cosine of 45 degrees. The outward directions at the middle of both arcs are made of
    // it.
    const double c = std::sqrt(0.5);
    // A quarter circle of radius 100 about the origin, counter-clockwise: arc length 157.08,
    // "15.7" (7 wide); it bulges to the right of its chord.
    const SegmentLengthLabel ccw(ArcSegment(ArcData(DL_PointData(0, 0), 100, 0, 90)), 1, kStyle,
                                 true, true, 0.1);
    // The arc's middle is (70.71, 70.71). From there the baseline is 0.5 outwards, and the start
    // lies half the width, 3.5, back along 315 degrees: 70.711 + 0.354 - 2.475 = 68.589. The chord
    // itself runs at 135 degrees, so this text reads against it.
    ExpectText(ccw.Text(), "15.7", 68.58935777509511, 73.53910524340095, 315.0, "positive");
    // The same chord bulging to its left (centre (100, 100)): read along the chord instead, so
    // that the text body lies away from the arc.
    const SegmentLengthLabel cw(
        ArcSegment(DL_VertexData(100, 0, 0, -0.41421356237309503), DL_VertexData(0, 100, 0, 0)),
        1, kStyle, true, false, 0.1);
    ExpectText(cw.Text(), "15.7", 31.410642224904887, 26.460894756599057, 135.0, "negative");

    // In both the text's up direction points away from the arc's centre.
    const struct {
        // Pointers to the two labels above, which outlive the table, so both arcs pass through the
        // same check.
        const SegmentLengthLabel* label;
        DL_PointData outwards;
    } sides[] = {{&ccw, DL_PointData(c, c)}, {&cw, DL_PointData(-c, -c)}};
    for (const auto& side : sides) {
        // The up direction of a text is 90 degrees counter-clockwise from its reading direction,
        // converted here to radians for the cosine and sine below.
        const double up = (side.label->Text().AngleDegrees() + 90.0) * 3.141592653589793 / 180;
        // Both vectors have length 1, so the product is the cosine of the angle between them. A
        // value above 0.99 keeps them within about 8 degrees, while a text turned to the wrong
        // side would give about -1.
        EXPECT_GT(std::cos(up) * side.outwards.x + std::sin(up) * side.outwards.y, 0.99);
    }

    const std::vector<Record> entities = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        ccw.Draw(dxf, dw, kTextLayer, kLineLayer);
        cw.Draw(dxf, dw, kTextLayer, kLineLayer);
    });
    // The second label was built with its line flag off, so it contributes a TEXT and no second
    // ARC.
    ASSERT_EQ(EntityTypes(entities), (std::vector<std::string>{"TEXT", "ARC", "TEXT"}));
    EXPECT_EQ(entities[1].Value(8), "钢束");
    EXPECT_NEAR(entities[1].Real(40), 100.0, 1e-9);
}

// ---- ValueLabel ----

TEST(ValueLabelTest, CentredOnTheLeftReadingAlong) {
    // The factor is 1.0 here, so a length of 100 is written as "100.0", where the factor 0.1 would
    // give "10.0".
    const ValueLabel label(DL_PointData(0, 0), DL_PointData(0, 100), 1, kStyle, 1.0);
    // "100.0" 8.75 wide: centred on (0, 50), baseline 0.5 to the left (−x).
    ExpectText(label.Text(), "100.0", -0.5, 45.625, 90.0, "vertical");
    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { label.Draw(dxf, dw, kTextLayer, kLineLayer); });
    ASSERT_EQ(EntityTypes(entities), (std::vector<std::string>{"TEXT", "LINE"}));
    EXPECT_EQ(entities[0].Value(8), "文字");
    EXPECT_EQ(entities[1].Value(8), "钢束");

    // The scale enlarges the text and its distance from the line, 0.5 × 25 = 12.5, but not the
    // value: the line is still labelled with its length of 1000.
    const ValueLabel scaled(DL_PointData(2000, 0), DL_PointData(3000, 0), 25, kStyle, 1.0);
    // "1000.0": 6 × 1.75 × 25 = 262.5 wide, 12.5 above the line.
    ExpectText(scaled.Text(), "1000.0", 2500 - 131.25, 12.5, 0.0, "scaled");
}

// ---- PolylineLengthLabels ----

TEST(PolylineLengthLabelsTest, StraightSegmentsFirstThenArcsInCentimetres) {
    // (0, 0) → (1000, 0) straight, then a half circle to (1000, 1000) bulging to +x.
    const PolyLine polyline({DL_VertexData(0, 0, 0, 0), DL_VertexData(1000, 0, 0, 1.0),
                             DL_VertexData(1000, 1000, 0, 0)},
                            kOpenPolyline);
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 stands for 180 degrees. The
    // arc's chord is its diameter of 1000, which puts the centre at (1000, 500) and the radius at
    // 500.
    const PolylineLengthLabels labels(polyline, 1, kStyle, true, true);
    ASSERT_EQ(labels.Labels().size(), 2u);
    ExpectText(labels.Labels()[0], "100.0", 495.625, -4.0, 360.0, "straight");
    // 500π = 1570.8 mm: "157.1" outside the arc's middle (1500, 500), made upright.
    ExpectText(labels.Labels()[1], "157.1", 1504.0, 495.625, 450.0, "arc");

    const std::vector<Record> entities = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        labels.Draw(dxf, dw, kTextLayer, kLineLayer);
    });
    // The outline is written once, as a single polyline and ahead of the texts, unlike the single
    // labels above, which write their text first.
    ASSERT_EQ(EntityTypes(entities), (std::vector<std::string>{"LWPOLYLINE", "TEXT", "TEXT"}));
    EXPECT_EQ(entities[0].Value(8), "钢束");
    EXPECT_EQ(entities[1].Value(8), "文字");

    // With both flags off, neither the outline nor the texts may reach the drawing.
    const PolylineLengthLabels hidden(polyline, 1, kStyle, false, false);
    EXPECT_TRUE(CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
                    hidden.Draw(dxf, dw, kTextLayer, kLineLayer);
                }).empty());
}

// ---- BreakLine ----

TEST(BreakLineTest, BreakSplitsTheLineAroundAZigZag) {
    // The position is a fraction of the length: 0.4 × 1000 = 400. The gap of 40 is centred there,
    // so the pieces end at 380 and begin again at 420.
    const BreakLine line(LineData(DL_PointData(0, 0), DL_PointData(1000, 0)), 0.4, 40, 17.5);
    ASSERT_EQ(line.Pieces().size(), 2u);
    ExpectPoint(line.Pieces()[0].GetStartPoint(), 0, 0, "first piece");
    ExpectPoint(line.Pieces()[0].GetEndPoint(), 380, 0, "first piece");
    ExpectPoint(line.Pieces()[1].GetStartPoint(), 420, 0, "second piece");
    ExpectPoint(line.Pieces()[1].GetEndPoint(), 1000, 0, "second piece");
    // The points run from one piece to the other, A, spike up, spike down, B, and the first and
    // last coincide with the ends of the pieces. That order is what makes the drawn polyline close
    // the gap.
    ASSERT_EQ(line.ZigZag().size(), 4u);
    ExpectPoint(line.ZigZag()[0], 380, 0, "A");
    ExpectPoint(line.ZigZag()[1], 380, 17.5, "A up");
    ExpectPoint(line.ZigZag()[2], 420, -17.5, "B down");
    ExpectPoint(line.ZigZag()[3], 420, 0, "B");
    // The chord keeps the whole unbroken line beside the pieces. LineworkLabel places its text by
    // it.
    ExpectPoint(line.Chord().GetEndPoint(), 1000, 0, "chord");

    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { line.Draw(dxf, dw, kLineLayer, kLeaderLayer); });
    ASSERT_EQ(EntityTypes(entities), (std::vector<std::string>{"LINE", "LINE", "LWPOLYLINE"}));
    EXPECT_EQ(entities[0].Value(8), "钢束");
    EXPECT_EQ(entities[2].Value(8), "标注");
    // Four vertices and an open polyline. A closed one would draw an extra line from B back to A,
    // straight across the gap.
    EXPECT_EQ(entities[2].Int(90), 4);
    EXPECT_EQ(entities[2].Int(70), 0);
    EXPECT_NEAR(entities[2].Real(20, 2), -17.5, 1e-9);
}

// A break needs half a gap of line on both sides of its centre. The three rows miss this by 15 -
// 20 < 0, by 10 - 20 < 0, and by 80 + 20 = 100, which only touches the end and still counts as not
// fitting.
TEST(BreakLineTest, BreakThatDoesNotFitLeavesTheLineWhole) {
    const struct {
        const char* name;
        LineData line;
        double position, gap;
    } cases[] = {
        {"shorter than the gap", LineData(DL_PointData(0, 0), DL_PointData(30, 0)), 0.5, 40},
        {"too near the start", LineData(DL_PointData(0, 0), DL_PointData(1000, 0)), 0.01, 40},
        {"exactly half a gap from the end", LineData(DL_PointData(0, 0), DL_PointData(100, 0)),
         0.8, 40},
    };
    for (const auto& c : cases) {
        const BreakLine line(c.line, c.position, c.gap, 17.5);
        ASSERT_EQ(line.Pieces().size(), 1u) << c.name;
        EXPECT_TRUE(line.ZigZag().empty()) << c.name;
        // The chord has to be valid without a break too, since labels are positioned by it.
        ExpectPoint(line.Chord().GetStartPoint(), c.line.GetStartPoint().x,
                    c.line.GetStartPoint().y, c.name);
        ExpectPoint(line.Chord().GetEndPoint(), c.line.GetEndPoint().x, c.line.GetEndPoint().y,
                    c.name);
        // The whole line and no empty polyline.
        EXPECT_EQ(EntityTypes(CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
                      line.Draw(dxf, dw, kLineLayer, kLeaderLayer);
                  })),
                  std::vector<std::string>{"LINE"})
            << c.name;
    }
}

TEST(BreakLineTest, ZigZagOfAVerticalLineStaysOnTheLine) {
    // The spikes are offset along y whatever the line's direction.
    const BreakLine line(LineData(DL_PointData(0, 0), DL_PointData(0, 1000)), 0.4, 40, 17.5);
    // The spikes reach 380 + 17.5 and 420 - 17.5, so on this line they stop 5 apart and the zigzag
    // lies within the gap.
    ASSERT_EQ(line.ZigZag().size(), 4u);
    ExpectPoint(line.ZigZag()[0], 0, 380, "A");
    ExpectPoint(line.ZigZag()[1], 0, 397.5, "A up");
    ExpectPoint(line.ZigZag()[2], 0, 402.5, "B down");
    ExpectPoint(line.ZigZag()[3], 0, 420, "B");
}

// ---- LineworkLabel ----

TEST(LineworkLabelTest, TextBesideTheChordOnEitherSide) {
    // The chord (0, 2000)–(1000, 2000); "900" at scale 25 is 131.25 wide.
    LineData bar(DL_PointData(0, 0), DL_PointData(1000, 0));
    // The bar is moved before the break line is built from it, so pieces, zigzag and chord all
    // start out at y = 2000.
    bar.Move(DL_PointData(0, 2000));
    const BreakLine breakLine(bar, 0.4, 40, 17.5);
    // The fraction 0.5 refers to the whole chord, not to a piece or to the break at 400, so the
    // text is centred on x = 500 and starts at 500 - 65.625.
    const LineworkLabel left(breakLine, "900", 25, kStyle, 0.5, false, true, true);
    ExpectText(left.Text(), "900", 434.375, 2017.5, 0.0, "left");
    // The last flag governs the linework. It is off here, so drawing this label adds a text
    // without repeating the broken line.
    LineworkLabel right(breakLine, "900", 25, kStyle, 0.5, true, true, false);
    ExpectText(right.Text(), "900", 565.625, 1982.5, 180.0, "right");
    right.MakeUpright();
    // Turned: (565.625 − 131.25, 1982.5 − 87.5), reading rightwards under the chord.
    ExpectText(right.Text(), "900", 434.375, 1895.0, 360.0, "right, upright");

    const std::vector<Record> entities = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        // The layers are passed as line, zigzag, text here, whereas LineLengthLabel takes the text
        // layer first. All three have the same type, so the compiler cannot catch a swap.
        left.Draw(dxf, dw, kLineLayer, kLeaderLayer, kTextLayer);
        right.Draw(dxf, dw, kLineLayer, kLeaderLayer, kTextLayer);
    });
    ASSERT_EQ(EntityTypes(entities),
              (std::vector<std::string>{"TEXT", "LINE", "LINE", "LWPOLYLINE", "TEXT"}));
    EXPECT_EQ(entities[0].Value(8), "文字");
    EXPECT_EQ(entities[1].Value(8), "钢束");
    EXPECT_EQ(entities[3].Value(8), "标注");
    EXPECT_EQ(entities[4].Value(8), "文字");
}

}  // namespace
}  // namespace bridge
