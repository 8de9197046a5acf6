/*
 * Checks the circled label and the leader callouts built on it: leaders given by an angle or a
 * direction code, rebar and coordinate callouts, and a callout for a circle. A callout runs from
 * its base along a leg to a knee, then horizontally along a landing that carries one text above
 * and one below, and ends in a bubble. The landing's length follows from the texts, so the
 * expected points depend on kStyle and on byte counts. Drawing goes into a captured DXF stream,
 * where a default-built callout must write nothing, while a built one writes its texts even when
 * they are empty.
 */
#include "annotation/label.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/text_dxf_capture.h"
#include "members/rebar.h"

namespace bridge {
namespace {

using test::CaptureEntities;
using test::EntityTypes;
using test::Record;
using test::TestLayer;
using test::TestStyle;

// Height 3.5, width factor 0.7: at scale s one byte is 1.75 × s wide.
const DL_StyleData kStyle = TestStyle("标注", 3.5, 0.7);
// Lines and circles go to one layer and texts to the other, so the layer group of a captured
// entity shows which argument was used.
const DL_Attributes kLines = TestLayer("标注");
const DL_Attributes kTexts = TestLayer("文字");

void ExpectPoint(const DL_PointData& p, double x, double y, const std::string& what) {
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

// The insertion point is the lower left corner of a text that reads to the right, so the expected
// values are half a width and half a height away from the centre.
void ExpectInsertion(const TextEntity& text, double x, double y, const std::string& what) {
    ExpectPoint(text.InsertionPoint(), x, y, what);
}

// ---- CircledLabel ----

TEST(CircledLabelTest, ShortLabelsGetEqualCirclesAndCentredTexts) {
    // Up to three bytes the radius is the text height, so short numbers get equal circles. Beyond
    // that it is 0.6 times the text width: 0.6 × 7.0 = 4.2 for "N123". Bytes are counted, not
    // characters, which is why "C大样" falls into the longer group.
    const struct {
        const char* text;
        double radius;  // LabelTextWidth at scale 1
        double width;   // bytes × 1.75
    } cases[] = {
        {"1", 3.5, 1.75},
        {"N1", 3.5, 3.5},
        {"N12", 3.5, 5.25},
        {"筋", 3.5, 3.5},         // one GBK character: two bytes, a short label
        {"N123", 4.2, 7.0},       // longer than 3 bytes: 0.6 × the estimate
        {"C大样", 5.25, 8.75},    // 5 bytes
    };
    for (const auto& c : cases) {
        const CircledLabel label(DL_PointData(10, 20), kStyle, 1, c.text, true);
        EXPECT_DOUBLE_EQ(label.Circle().GetRadius(), c.radius) << c.text;
        ExpectPoint(label.Circle().GetCentre(), 10, 20, c.text);
        // Half the width back, half the height (1.75) down.
        ExpectInsertion(label.Text(), 10 - 0.5 * c.width, 18.25, c.text);
        EXPECT_DOUBLE_EQ(label.Text().AngleDegrees(), 0.0) << c.text;
    }
}

TEST(CircledLabelTest, MoveCarriesCircleAndText) {
    // At scale 100 the text "N1" is 350 wide and 350 high, so its insertion point is 175 left of
    // the centre and 175 below it.
    CircledLabel label(DL_PointData(0, 0), kStyle, 100, "N1", true);
    // Circle and text hold their own coordinates, so both have to be shifted. The radius does not
    // change.
    label.Move(DL_PointData(10, -5));
    ExpectPoint(label.Centre(), 10, -5, "centre");
    ExpectPoint(label.Circle().GetCentre(), 10, -5, "circle");
    ExpectInsertion(label.Text(), 10 - 175, -5 - 175, "text");
    EXPECT_DOUBLE_EQ(label.Circle().GetRadius(), 350.0);
}

TEST(CircledLabelTest, DrawWritesCircleOnlyWhenAsked) {
    const CircledLabel circled(DL_PointData(10, 20), kStyle, 1, "N1", true);
    // Combines the two special cases: no circle and an empty text.
    const CircledLabel bare(DL_PointData(10, 20), kStyle, 1, "", false);
    const std::vector<Record> entities = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        circled.Draw(dxf, dw, kLines, kTexts);
        bare.Draw(dxf, dw, kLines, kTexts);
    });
    ASSERT_EQ(EntityTypes(entities), (std::vector<std::string>{"CIRCLE", "TEXT", "TEXT"}));
    EXPECT_EQ(entities[0].Value(8), "标注");
    EXPECT_NEAR(entities[0].Real(10), 10.0, 1e-9);
    EXPECT_NEAR(entities[0].Real(40), 3.5, 1e-9);
    EXPECT_EQ(entities[1].Value(8), "文字");
    EXPECT_EQ(entities[1].Value(1), "N1");
    // An empty text is still written.
    EXPECT_EQ(entities[2].Value(1, 0), "");
}

// ---- Label_Sample by angle ----

TEST(LabelSampleTest, LeaderAt180LandsLeft) {
    // Upper "AB" (350 wide at scale 100): landing 420; bubble "1" of radius 350.
    const Tam::Label_Sample label(DL_PointData(0, 0), kStyle, 100, 180.0, "AB", "", "1", 10.0,
                                  true);
    // A leader has three points: the base, the knee at the end of the leg, and the end of the
    // landing.
    ASSERT_EQ(label.Leader().size(), 3u);
    ExpectPoint(label.Leader()[0], 0, 0, "base");
    // The leg is the length 10 times the scale 100. A tolerance is needed because the sine of 180
    // degrees does not come out as exactly zero.
    EXPECT_NEAR(label.Leader()[1].x, -1000.0, 1e-9);
    EXPECT_NEAR(label.Leader()[1].y, 0.0, 1e-9);
    ExpectPoint(label.Leader()[2], -1420, 0, "landing end");
    for (const DL_VertexData& v : label.Leader()) EXPECT_EQ(v.bulge, 0.0);
    // The bubble touches the end of the landing: -1420 - 350.
    ExpectPoint(label.Bubble().Centre(), -1770, 0, "bubble");
    EXPECT_DOUBLE_EQ(label.Bubble().Circle().GetRadius(), 350.0);
    ASSERT_EQ(label.UpperTexts().size(), 1u);
    ASSERT_EQ(label.LowerTexts().size(), 1u);
    // Both texts are centred on the landing, whose middle is at x = -1210, and read to the right
    // although the leader runs left. The upper one starts half its width back, at -1210 - 175, and
    // 0.5 × 100 above the line.
    ExpectInsertion(label.UpperTexts()[0], -1385, 50, "upper");
    // An empty text has no width, so it sits at the middle of the landing itself. Its y still
    // allows for the full text height: -(50 + 350).
    ExpectInsertion(label.LowerTexts()[0], -1210, -400, "lower");
    EXPECT_EQ(label.LowerTexts()[0].Text(), "");
}

// Straight up and straight down have no natural side, so the sign of the rounded cosine decides.
// Reducing the angle differently or snapping tiny values to zero could flip these two landings.
// The tolerance of 1e-9 hides the tiny x of the knee but not a landing on the wrong side.
TEST(LabelSampleTest, ComputedCosineDecidesTheLandingSide) {
    // "AB" at scale 1: 3.5 wide, landing 4.2.
    const struct {
        double angle;
        double kneeX, kneeY, endX;
    } cases[] = {
        {90.0, 0.0, 10.0, 4.2},    // cos 90° ≈ +6e-17: right
        {270.0, 0.0, -10.0, -4.2},  // cos 270° ≈ −1.8e-16: left
        {45.0, 7.0710678118654755, 7.0710678118654755, 7.0710678118654755 + 4.2},
        {135.0, -7.0710678118654755, 7.0710678118654755, -7.0710678118654755 - 4.2},
    };
    for (const auto& c : cases) {
        const Tam::Label_Sample label(DL_PointData(0, 0), kStyle, 1, c.angle, "AB", "CD", "",
                                      10.0, false);
        EXPECT_NEAR(label.Leader()[1].x, c.kneeX, 1e-9) << c.angle;
        EXPECT_NEAR(label.Leader()[1].y, c.kneeY, 1e-9) << c.angle;
        EXPECT_NEAR(label.Leader()[2].x, c.endX, 1e-9) << c.angle;
        // The landing is horizontal, so its end has the height of the knee.
        EXPECT_NEAR(label.Leader()[2].y, c.kneeY, 1e-9) << c.angle;
    }
}

TEST(LabelSampleTest, DrawWritesLeaderTextsThenBubble) {
    const Tam::Label_Sample label(DL_PointData(0, 0), kStyle, 100, 180.0, "AB", "", "1", 10.0,
                                  true);
    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { label.Draw(dxf, dw, kLines, kTexts); });
    // The entities follow the callout from its base outwards: leader, upper text, lower text, then
    // the bubble's circle and text. The empty lower text is written too, which is why two TEXT
    // entities follow the leader.
    ASSERT_EQ(EntityTypes(entities),
              (std::vector<std::string>{"LWPOLYLINE", "TEXT", "TEXT", "CIRCLE", "TEXT"}));
    const Record& leader = entities[0];
    EXPECT_EQ(leader.Value(8), "标注");
    EXPECT_EQ(leader.Int(90), 3);
    EXPECT_EQ(leader.Int(70), 0);
    // One x coordinate for each vertex, matching the count in group 90.
    EXPECT_EQ(leader.Count(10), 3u);
    EXPECT_EQ(leader.Count(42), 0u);  // straight
    EXPECT_NEAR(leader.Real(10, 2), -1420.0, 1e-9);
    EXPECT_EQ(entities[1].Value(1), "AB");
    EXPECT_EQ(entities[1].Value(8), "文字");
    EXPECT_EQ(entities[2].Value(8), "文字");
    EXPECT_EQ(entities[3].Value(8), "标注");
    EXPECT_NEAR(entities[3].Real(10), -1770.0, 1e-9);
    EXPECT_EQ(entities[4].Value(1), "1");
    EXPECT_EQ(entities[4].Value(8), "文字");

    // The one-layer form puts lines and texts on the same record.
    const std::vector<Record> oneLayer = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { label.Draw(dxf, dw, TestLayer("构造")); });
    ASSERT_EQ(oneLayer.size(), 5u);
    for (const Record& e : oneLayer) EXPECT_EQ(e.Value(8), "构造") << e.type;
}

// A default-built callout has no leader and no texts. Its Draw must return without output in both
// forms, and a copy must behave the same way. This differs from a callout built with empty texts,
// which is drawn.
TEST(LabelSampleTest, EmptyLabelWritesNothing) {
    const Tam::Label_Sample empty;
    EXPECT_TRUE(empty.Leader().empty());
    EXPECT_TRUE(empty.UpperTexts().empty());
    const Tam::Label_Sample copy(empty);
    const std::vector<Record> entities = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        empty.Draw(dxf, dw, kLines, kTexts);
        copy.Draw(dxf, dw, kLines);
    });
    EXPECT_TRUE(entities.empty());
}

// The leg is 4 × 10 = 40 long and the landing 20. The circle is switched off, but its radius of 35
// still sets the distance of the bubble text from the landing: 60 + 35 = 95.
TEST(LabelSampleTest, BuiltLabelWithEmptyTextsStillWritesThem) {
    // No texts: the landing is half the leader's length; the empty bubble keeps its radius.
    const Tam::Label_Sample label(DL_PointData(0, 0), kStyle, 10, 0.0, "", "", "", 4.0, false);
    ExpectPoint(label.Leader()[1], 40, 0, "knee");
    ExpectPoint(label.Leader()[2], 60, 0, "landing end");
    EXPECT_DOUBLE_EQ(label.Bubble().Circle().GetRadius(), 35.0);
    ExpectInsertion(label.Bubble().Text(), 95, -17.5, "bubble text");
    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { label.Draw(dxf, dw, kLines, kTexts); });
    EXPECT_EQ(EntityTypes(entities),
              (std::vector<std::string>{"LWPOLYLINE", "TEXT", "TEXT", "TEXT"}));
}

// ---- Label_Sample by direction code ----

TEST(LabelSampleTest, DirectionCodesLeadIntoTheirCorners) {
    // Base (100, 100), length 2 at scale 10: the leg rises or falls 20 each way; no texts, so
    // the landing is 10 long; bubble "1" of radius 35.
    const struct {
        unsigned code;
        double kneeX, kneeY, endX, bubbleX;
    } cases[] = {
        {5, 80, 120, 70, 35},    // up-left
        {9, 120, 120, 130, 165},  // up-right
        {10, 120, 80, 130, 165},  // down-right
        {6, 80, 80, 70, 35},     // down-left
        {0, 80, 80, 70, 35},     // every other code acts as 6
        {3, 80, 80, 70, 35},
        {7, 80, 80, 70, 35},
        {12, 80, 80, 70, 35},
    };
    for (const auto& c : cases) {
        // The cast lets codes without a name of their own reach the constructor, to show that they
        // fall back to down-left.
        const Tam::Label_Sample label(DL_PointData(100, 100), kStyle, 10,
                                      static_cast<LeaderDirection>(c.code), "", "", "1", 2.0,
                                      true);
        const std::string what = "code " + std::to_string(c.code);
        ExpectPoint(label.Leader()[0], 100, 100, what);
        ExpectPoint(label.Leader()[1], c.kneeX, c.kneeY, what);
        ExpectPoint(label.Leader()[2], c.endX, c.kneeY, what);
        ExpectPoint(label.Bubble().Centre(), c.bubbleX, c.kneeY, what);
    }
}

TEST(LabelSampleTest, CodeHeldAsUnsignedStillLeadsIntoItsCorner) {
    // Callers keep direction codes as plain unsigned numbers; such a code must not be taken
    // for an angle of 9 or 10 degrees. Same inputs as above: the leg runs 20 each way.
    const unsigned upRight = 9;
    const unsigned downRight = 10;
    const unsigned other = 3;
    const Tam::Label_Sample a(DL_PointData(100, 100), kStyle, 10, upRight, "", "", "1", 2.0,
                              true);
    ExpectPoint(a.Leader()[1], 120, 120, "code 9");
    ExpectPoint(a.Leader()[2], 130, 120, "code 9");
    const Tam::Label_Sample b(DL_PointData(100, 100), kStyle, 10, downRight, "", "", "1", 2.0,
                              true);
    ExpectPoint(b.Leader()[1], 120, 80, "code 10");
    const Tam::Label_Sample c(DL_PointData(100, 100), kStyle, 10, other, "", "", "1", 2.0,
                              true);
    ExpectPoint(c.Leader()[1], 80, 80, "code 3");
    ExpectPoint(c.Leader()[2], 70, 80, "code 3");
}

// The count, the two grade bytes and the diameter are joined without spaces. The landing is 1.2 ×
// 10.5 = 12.6 and runs from 5 to 17.6. Its middle is 11.3, so the texts start at 11.3 - 5.25 =
// 6.05.
TEST(LabelSampleTest, RebarCalloutShowsCountDiameterLengthAndNumber) {
    // 12 ribbed bars of 16, 1234.5 cm each: "12" + AA A3 + "16" (6 bytes) above, "1234.5"
    // below (6 bytes), both 10.5 wide; landing 12.6.
    const RebarItem item("N3", RebarType(16, kRibbedGrade), 1234.5, 12);
    const Tam::Label_Sample callout(DL_PointData(0, 0), kStyle, 1, kLeaderUpRight, item, 5.0);
    ExpectPoint(callout.Leader()[1], 5, 5, "knee");
    ExpectPoint(callout.Leader()[2], 17.6, 5, "landing end");
    // The literal is split because a hex escape takes in as many hex digits as follow. Written in
    // one piece, the 1 and 6 of the diameter would become part of the escape after A3.
    EXPECT_EQ(callout.UpperTexts()[0].Text(), "12\xAA\xA3" "16");
    EXPECT_EQ(callout.LowerTexts()[0].Text(), "1234.5");
    ExpectInsertion(callout.UpperTexts()[0], 6.05, 5.5, "upper");
    ExpectInsertion(callout.LowerTexts()[0], 6.05, 1.0, "lower");
    ExpectPoint(callout.Bubble().Centre(), 21.1, 5, "bubble");
    // This constructor takes no circle flag; the bar's number gets its circle regardless.
    EXPECT_TRUE(callout.Bubble().DrawsCircle());

    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { callout.Draw(dxf, dw, kLines, kTexts); });
    ASSERT_EQ(EntityTypes(entities),
              (std::vector<std::string>{"LWPOLYLINE", "TEXT", "TEXT", "CIRCLE", "TEXT"}));
    EXPECT_EQ(entities[1].Value(1), "12\xAA\xA3" "16");  // grade bytes go out raw
    EXPECT_EQ(entities[4].Value(1), "N3");
}

// The last argument chooses the axes. With false the upper text, labelled X, shows the drawing's y
// and the lower one its x; with true they stay as they are. Both carry three decimals.
TEST(LabelSampleTest, CoordinateLabelSwapsAxesForSurveyAxes) {
    const DL_PointData p(1000, 2000);
    const Tam::Label_Sample survey(p, kStyle, 1, 335.0, 15.0, false);
    EXPECT_EQ(survey.UpperTexts()[0].Text(), "X=2000.000");
    EXPECT_EQ(survey.LowerTexts()[0].Text(), "Y=1000.000");
    EXPECT_FALSE(survey.Bubble().DrawsCircle());
    // A coordinate callout has an empty bubble without a circle, yet its text is still written,
    // which accounts for the third TEXT in the capture below.
    EXPECT_EQ(survey.Bubble().Text().Text(), "");

    const Tam::Label_Sample plain(p, kStyle, 1, 335.0, 15.0, true);
    EXPECT_EQ(plain.UpperTexts()[0].Text(), "X=1000.000");
    EXPECT_EQ(plain.LowerTexts()[0].Text(), "Y=2000.000");
    // 335° has a positive cosine: the landing runs right, 1.2 × 10 bytes × 1.75 = 21 long.
    EXPECT_NEAR(plain.Leader()[2].x - plain.Leader()[1].x, 21.0, 1e-9);

    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { plain.Draw(dxf, dw, TestLayer("标注")); });
    EXPECT_EQ(EntityTypes(entities),
              (std::vector<std::string>{"LWPOLYLINE", "TEXT", "TEXT", "TEXT"}));
}

// ---- CircleCallout ----

TEST(CircleCalloutTest, LeaderLeavesTheCircleAt45Degrees) {
    // Radius 10, code 9, "C大样" (5 bytes, 8.75 wide; its label width 5.25), length 5.
    const CircleCallout callout(DL_PointData(0, 0), 10.0, kStyle, 1, kLeaderUpRight, "C大样", 5.0);
    const Tam::Label_Sample& label = callout.Label();
    // The leader starts on the circle, not at its centre: 10 × cos 45° = 7.071 in both directions.
    // The leg then adds 5 each way.
    ExpectPoint(label.Leader()[0], 7.0710678118654755, 7.0710678118654755, "start");
    ExpectPoint(label.Leader()[1], 12.071067811865476, 12.071067811865476, "knee");
    // The name goes into the bubble and not onto the landing. The landing therefore counts as
    // having no texts and is half the length, 2.5.
    ExpectPoint(label.Leader()[2], 14.571067811865476, 12.071067811865476, "landing end");
    // The bubble keeps the label radius of 5.25 as its distance from the landing, although its
    // circle is not drawn.
    ExpectPoint(label.Bubble().Centre(), 19.821067811865476, 12.071067811865476, "text centre");
    ExpectInsertion(label.Bubble().Text(), 15.446067811865476, 10.321067811865476, "text");
    EXPECT_FALSE(label.Bubble().DrawsCircle());

    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { callout.Draw(dxf, dw, kLines, kTexts); });
    // The single CIRCLE is the one being called out, written after the whole label. The bubble
    // adds none.
    ASSERT_EQ(EntityTypes(entities),
              (std::vector<std::string>{"LWPOLYLINE", "TEXT", "TEXT", "TEXT", "CIRCLE"}));
    EXPECT_EQ(entities[3].Value(1), "C大样");
    EXPECT_EQ(entities[4].Value(8), "标注");
    EXPECT_NEAR(entities[4].Real(40), 10.0, 1e-9);

    // The other corners mirror the start point.
    const struct {
        LeaderDirection code;
        // Signs of the corner, which multiply the same 7.071 for each code.
        double x, y;
    } corners[] = {{kLeaderUpLeft, -1, 1}, {kLeaderDownRight, 1, -1}, {kLeaderDownLeft, -1, -1}};
    for (const auto& c : corners) {
        const CircleCallout other(DL_PointData(0, 0), 10.0, kStyle, 1, c.code, "C", 5.0);
        ExpectPoint(other.Label().Leader()[0], c.x * 7.0710678118654755,
                    c.y * 7.0710678118654755, "corner " + std::to_string(c.code));
    }
}

}  // namespace
}  // namespace bridge
