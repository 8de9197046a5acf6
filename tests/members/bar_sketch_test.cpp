// Bar shape sketches: geometry, texts and written entities of the four kinds. Expected numbers
// are worked out by hand (or in Python) from the placement rules of the labels: style height
// 3.5 and width factor 0.7 at scale 25, so a text is 87.5 high and each byte 43.75 wide.
#include "members/bar_sketch.h"

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <dl_dxf.h>
#include <gtest/gtest.h>

#include "annotation/text_dxf_capture.h"
#include "support/capture_stream.h"

namespace bridge {
namespace {

using test::CaptureEntities;
using test::EntityTypes;
using test::Record;
using test::TestLayer;
using test::TestStyle;

const DL_StyleData kStyle = TestStyle("标注", 3.5, 0.7);
// The text layer and the bar layer have names of their own, so a comparison of layers notices when
// Draw's layer arguments are mixed up.
const DL_Attributes kTextLayer = TestLayer("文字");
const DL_Attributes kBarLayer = TestLayer("钢束");
const DL_Attributes kAnnotationLayer = TestLayer("标注");
constexpr int kScale = 25;
// The expected coordinates are written to six decimals, which leaves a rounding error of up to
// 5e-7; the tolerance has to stay above that.
constexpr double kTolerance = 1e-6;

// Count 50, bar HPB300 10, 590 cm: the callout reads "50" AA A1 "10" over "590.0", bubble "N1".
RebarItem Item() { return RebarItem("N1", RebarType(10, "HPB300"), 590.0, 50); }

void ExpectPoint(const DL_PointData& p, double x, double y, const std::string& what) {
    EXPECT_NEAR(p.x, x, kTolerance) << what;
    EXPECT_NEAR(p.y, y, kTolerance) << what;
}

// Direction counts: a line with its ends swapped fails, even though it would look the same in the
// drawing.
void ExpectLine(const LineData& line, DL_PointData start, DL_PointData end,
                const std::string& what) {
    ExpectPoint(line.GetStartPoint(), start.x, start.y, what + " start");
    ExpectPoint(line.GetEndPoint(), end.x, end.y, what + " end");
}

// The angle is compared as stored, without reducing it to one turn, so callers have to expect 450
// or 360 where the label rules add up to that.
void ExpectText(const TextEntity& text, const std::string& value, double x, double y,
                double degrees, const std::string& what) {
    EXPECT_EQ(text.Text(), value) << what;
    ExpectPoint(text.InsertionPoint(), x, y, what);
    EXPECT_NEAR(text.AngleDegrees(), degrees, 1e-9) << what;
}

// Layer name of each entity in writing order; group code 8 carries it in DXF.
std::vector<std::string> Layers(const std::vector<Record>& entities) {
    std::vector<std::string> layers;
    for (const Record& entity : entities) layers.push_back(entity.Value(8));
    return layers;
}

// Draws a sketch into a captured DXF and returns its entities in the order they were written. It
// is a template because the sketch classes are used here only through a Draw with the same
// parameters.
template <typename Sketch>
std::vector<Record> Written(const Sketch& sketch) {
    return CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        sketch.Draw(dxf, dw, kTextLayer, kBarLayer, kAnnotationLayer);
    });
}

using Strings = std::vector<std::string>;
// A rebar callout as written: leader, upper and lower text, bubble circle and bubble text.
const Strings kCalloutTypes{"LWPOLYLINE", "TEXT", "TEXT", "CIRCLE", "TEXT"};
const Strings kCalloutLayers{"标注", "文字", "文字", "标注", "文字"};

// Concatenates the parts in order, so an expected entity list can be put together from the groups
// that a sketch writes one after another.
Strings Join(std::initializer_list<Strings> parts) {
    Strings joined;
    for (const Strings& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// The leader's base and knee: the knee lies 10 × 25 (or the given offset × 25) into the
// corner of the code.
void ExpectCallout(const Tam::Label_Sample& callout, DL_PointData base, double dx, double dy,
                   const std::string& what) {
    // Guards the access to Leader()[1] below. A failed ASSERT leaves this helper only; the calling
    // test carries on.
    ASSERT_EQ(callout.Leader().size(), 3u) << what;
    ExpectPoint(callout.BasePoint(), base.x, base.y, what + " base");
    ExpectPoint(callout.Leader()[1], base.x + dx, base.y + dy, what + " knee");
}

// ---- straight bars ----

struct StraightCase {
    const char* name;
    // Real length of the bar, ten times the number in its text: 5900 reads "590.0".
    double length;
    bool shortened;
    // Text at the bar itself. It follows the length given to the sketch, while the callout takes
    // its length from the item.
    const char* text;
    // The insertion point is the left end of the text, so half the text width is taken off the
    // centre: "590.0" is 5 × 43.75 = 218.75 wide and starts 109.375 left of 490.
    DL_PointData textAt;  // relative to the insertion point
    double calloutX;      // relative: 0.3 of the drawn bar
    // Relative x of the bar's end on paper: the real length, but at most 980.
    double drawnEndX;
};

// The limit itself still counts as whole: 980 is drawn unbroken, 5900 is cut to 980 with a break
// mark. The insertion point has two different non-zero coordinates, so a lost or swapped offset
// shows up.
TEST(StraightBarSketchTest, DrawnWholeUpToTheLongestDrawnLength) {
    const DL_PointData p(100, 200);
    // Whole bars: the given text on the left of the bar, centred 0.1 × 87.5 past the middle,
    // its baseline 2/7 × 87.5 = 25 above. Shortened: centred on the chord's middle (490),
    // 0.7 × 25 = 17.5 above.
    const StraightCase cases[] = {
        {"long bar", 5900, true, "590.0", {490 - 109.375, 17.5}, 294, 980},
        {"exactly the longest drawn", 980, false, "98.0", {490 + 8.75 - 87.5, 25}, 294, 980},
        {"short bar", 900, false, "90.0", {450 + 8.75 - 87.5, 25}, 270, 900},
    };
    for (const StraightCase& c : cases) {
        const StraightBarSketch sketch(p, c.length, Item(), kStyle, kScale, 980, 8);
        EXPECT_EQ(sketch.IsShortened(), c.shortened) << c.name;
        // Bar() keeps the real length even when the sketch is shortened; the cut appears only in
        // DrawnEndPoint() and in the written lines.
        ExpectLine(sketch.Bar(), p, p + DL_PointData(c.length, 0), c.name);
        ExpectPoint(sketch.StartPoint(), 100, 200, c.name);
        ExpectPoint(sketch.DrawnEndPoint(), 100 + c.drawnEndX, 200, c.name);
        // The last constructor argument, 8, is the knee offset before scaling: 8 × 25 = 200 in
        // both directions. The base is taken from the drawn length, 0.3 × 980 = 294, not from
        // 5900.
        ExpectCallout(sketch.Callout(), p + DL_PointData(c.calloutX, 0), 200, 200, c.name);

        const std::vector<Record> entities = Written(sketch);
        // A shortened bar is written as two pieces, the zigzag between them and the text; a whole
        // bar as one line and the text.
        const Strings barTypes = c.shortened ? Strings{"LINE", "LINE", "LWPOLYLINE", "TEXT"}
                                             : Strings{"LINE", "TEXT"};
        const Strings barLayers = c.shortened ? Strings{"钢束", "钢束", "标注", "文字"}
                                              : Strings{"钢束", "文字"};
        ASSERT_EQ(EntityTypes(entities), Join({barTypes, kCalloutTypes})) << c.name;
        EXPECT_EQ(Layers(entities), Join({barLayers, kCalloutLayers})) << c.name;
        // The bar's text is the last entity of its group, just before the callout, whichever form
        // was drawn.
        const Record& text = entities[barTypes.size() - 1];
        EXPECT_EQ(text.Value(1), c.text) << c.name;
        EXPECT_NEAR(text.Real(10), 100 + c.textAt.x, kTolerance) << c.name;
        EXPECT_NEAR(text.Real(20), 200 + c.textAt.y, kTolerance) << c.name;
        // A text turned by a full 360° reads the same as one at 0°, so both are accepted.
        EXPECT_NEAR(std::fmod(text.Real(50), 360.0), 0.0, 1e-9) << c.name;
        EXPECT_NEAR(text.Real(40), 87.5, kTolerance) << c.name;
        // Only a whole bar has a single line that reaches the full length; the two pieces of a
        // broken one are checked in the next test.
        if (!c.shortened) {
            EXPECT_NEAR(entities[0].Real(11), 100 + c.length, kTolerance) << c.name;
        }
    }
}

TEST(StraightBarSketchTest, LongBarIsBrokenAtFourTenthsOfTheDrawnLength) {
    const StraightBarSketch sketch({100, 200}, 5900, Item(), kStyle, kScale, 980, 8);
    const std::vector<Record> entities = Written(sketch);
    ASSERT_GE(entities.size(), 3u);
    // The break at 0.4 × 980 = 392, 40 wide: pieces 0–372 and 412–980.
    EXPECT_NEAR(entities[0].Real(10), 100, kTolerance);
    // Ends at 100 + 392 − 20, half the break's width before its middle.
    EXPECT_NEAR(entities[0].Real(11), 472, kTolerance);
    EXPECT_NEAR(entities[1].Real(10), 512, kTolerance);
    EXPECT_NEAR(entities[1].Real(11), 1080, kTolerance);
    const Record& zigZag = entities[2];
    // Group code 90 is the vertex count of an LWPOLYLINE; codes 10 and 20 then repeat once per
    // vertex, hence the index in the loop below.
    ASSERT_EQ(zigZag.Int(90), 4);
    // The zigzag starts where the first piece ends and stops where the second begins, swinging 0.7
    // × 25 = 17.5 above and below the bar, so the outline has no gap.
    const double xs[] = {472, 472, 512, 512};
    const double ys[] = {200, 217.5, 182.5, 200};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(zigZag.Real(10, i), xs[i], kTolerance) << i;
        EXPECT_NEAR(zigZag.Real(20, i), ys[i], kTolerance) << i;
    }
}

TEST(StraightBarSketchTest, CalloutNamesTheItem) {
    // The sketch is 900 long but the item says 590.0: the callout has to show the item's length,
    // not the sketch's.
    const StraightBarSketch sketch({0, 0}, 900, Item(), kStyle, kScale, 980, 8);
    const Tam::Label_Sample& callout = sketch.Callout();
    ASSERT_EQ(callout.UpperTexts().size(), 1u);
    ASSERT_EQ(callout.LowerTexts().size(), 1u);
    // The literal is split because a hex escape takes in every hex digit that follows; unsplit,
    // the "10" would become part of the last escape.
    EXPECT_EQ(callout.UpperTexts()[0].Text(), "50\xAA\xA1" "10");
    EXPECT_EQ(callout.LowerTexts()[0].Text(), "590.0");
    EXPECT_EQ(callout.Bubble().Text().Text(), "N1");
    EXPECT_TRUE(callout.Bubble().DrawsCircle());
}

// ---- legged bars ----

struct LeggedCase {
    const char* name;
    double length;
    // Written in the leg's text as a tenth with one decimal: 60 reads "6.0", 100 reads "10.0".
    double legLength;
    bool legsUp;
    LineData firstLeg;  // relative to the insertion point
    // The first leg always runs downwards and the second upwards, whether the legs stand above or
    // below the bar; only the ends move.
    LineData secondLeg;
    const char* text;
    DL_PointData firstText;  // relative
    // Turned upright, the text extends to the left of its baseline, so on the right side the
    // baseline lies one text height further out: 980 + 12.5 + 87.5 = 1080. Vertically it starts
    // half its width below the leg's middle, 1.5 × 43.75 = 65.625 for "6.0".
    DL_PointData secondText;
};

TEST(LeggedBarSketchTest, LegsStandAtTheEndsOfTheDrawnBar) {
    const DL_PointData p(100, 200);
    // Each text is centred on its leg's middle, 0.5 × 25 = 12.5 outside it, reading upwards;
    // the second leg's text is turned upright (270° + 180°).
    const LeggedCase cases[] = {
        {"long bar, legs down", 5900, 60, false, LineData({0, 0}, {0, -60}),
         LineData({980, -60}, {980, 0}), "6.0", {-12.5, -30 - 65.625}, {1080, -30 - 65.625}},
        {"long bar, legs up", 5900, 60, true, LineData({0, 60}, {0, 0}),
         LineData({980, 0}, {980, 60}), "6.0", {-12.5, 30 - 65.625}, {1080, 30 - 65.625}},
        {"short bar, legs up", 900, 100, true, LineData({0, 100}, {0, 0}),
         LineData({900, 0}, {900, 100}), "10.0", {-12.5, 50 - 87.5}, {1000, 50 - 87.5}},
    };
    for (const LeggedCase& c : cases) {
        // Legs are placed from the drawn length: with 5900 the second one stands at 980, with 900
        // at 900.
        const LeggedBarSketch sketch(p, c.length, c.legLength, Item(), kStyle, kScale, c.legsUp,
                                     980, 8);
        ASSERT_EQ(sketch.Legs().size(), 2u) << c.name;
        ASSERT_EQ(sketch.LegLabels().size(), 2u) << c.name;
        ExpectLine(sketch.Legs()[0], p + c.firstLeg.GetStartPoint(),
                   p + c.firstLeg.GetEndPoint(), std::string(c.name) + " first leg");
        ExpectLine(sketch.Legs()[1], p + c.secondLeg.GetStartPoint(),
                   p + c.secondLeg.GetEndPoint(), std::string(c.name) + " second leg");
        ExpectText(sketch.LegLabels()[0].Text(), c.text, p.x + c.firstText.x,
                   p.y + c.firstText.y, 90, std::string(c.name) + " first text");
        // 450 is the unreduced 270 + 180; it reads the same way as the first text's 90.
        ExpectText(sketch.LegLabels()[1].Text(), c.text, p.x + c.secondText.x,
                   p.y + c.secondText.y, 450, std::string(c.name) + " second text");
    }
}

TEST(LeggedBarSketchTest, WritesTheStraightBarThenEachLegWithItsText) {
    const LeggedBarSketch sketch({100, 200}, 5900, 60, Item(), kStyle, kScale, false, 980, 8);
    const std::vector<Record> entities = Written(sketch);
    // Each leg's text comes before its line. After 4 entities for the broken bar and 5 for the
    // callout, the second leg's line is therefore entity 9 + 3 = 12.
    const Strings legs{"TEXT", "LINE", "TEXT", "LINE"};
    ASSERT_EQ(EntityTypes(entities),
              Join({{"LINE", "LINE", "LWPOLYLINE", "TEXT"}, kCalloutTypes, legs}));
    EXPECT_EQ(Layers(entities), Join({{"钢束", "钢束", "标注", "文字"}, kCalloutLayers,
                                      {"文字", "钢束", "文字", "钢束"}}));
    // The second leg stands at the shortened bar's drawn end, not at 5900.
    EXPECT_NEAR(entities[12].Real(10), 1080, kTolerance);
    // Both ends share the same x, so the leg is vertical.
    EXPECT_NEAR(entities[12].Real(11), 1080, kTolerance);
}

// ---- bent bars ----

// The bend angle of rise 80 over run 300: atan(80 / 300) = 14.9314171781°.
const double kBend = std::atan(80.0 / 300.0);
// Straight piece first, then the sloped piece. The straight one is vertical and ends at the bend,
// the sloped one starts there.
const std::vector<double> kBentLengths{60, 420};

// Expected geometry for one direction code, in absolute coordinates. Both constructor forms are
// checked against the same cases, as they have to place the pieces and the callout identically.
struct BentCase {
    // Codes 0 and 1 put the bend above the insertion point, 2 and 3 below it; 0 and 3 slope away
    // to the right, 1 and 2 to the left.
    int direction;
    DL_PointData bend;
    // The sloped length laid off from the bend: for code 0, 700 + 420 × cos 14.9314° = 1105.818675
    // and −1290 + 420 × sin 14.9314° = −1181.781687.
    DL_PointData end;
    bool firstFromBend;   // the straight piece runs from the bend to the insertion point
    bool secondFromBend;  // the sloped piece runs from the bend to the end
    // Codes 0 and 1 attach the leader a quarter of the way along the sloped piece (700 + 0.25 ×
    // 405.818675 = 801.454669), codes 2 and 3 a quarter down the straight piece (−1350 − 0.25 × 60
    // = −1365).
    DL_PointData callout;
    double calloutDx;  // the knee's x offset: −250 for code 5, +250 for code 9
    // The triangle's right-angled corner, 150 beside and 80 below the middle of the sloped piece:
    // for code 0, 700 + 202.909337 + 150 = 1052.909337.
    DL_PointData corner;
    // Matches the side of the corner: a corner to the right of the middle has its horizontal leg
    // pointing left, and the other way round.
    int quadrant;
    // The text stands on the side away from the slope. On the left it is 12.5 off the piece
    // (687.5); on the right the text height is added as well, 700 + 12.5 + 87.5 = 800.
    DL_PointData firstText;
    double firstAngle;
    // Centred on the sloped piece and 12.5 above it for all four codes, measured square to the
    // piece; "42.0" is 175 wide, so it starts 87.5 before the middle along the slope.
    DL_PointData secondText;
    // The bend angle for pieces rising to the right, and 360° minus it for those falling to the
    // right: 360 − 14.931417178 = 345.068582822.
    double secondAngle;
    // For codes 0 and 2 it lies on the bisector between the two pieces; for 1 and 3 on the
    // bisector between the straight piece and the sloped piece's extension beyond the bend.
    DL_PointData arcPoint;  // the angle dimension's arc position, 50 from the bend
};

// At P = (700, −1350), worked out in Python from the direction table and the label rules.
const BentCase kBentCases[] = {
    {0, {700, -1290}, {1105.818675, -1181.781687}, true, false, {801.454669, -1262.945422},
     -250, {1052.909337, -1315.890843}, kLegsUpLeft, {687.5, -1385.625}, 90,
     {815.142997, -1246.358389}, 14.931417178, {739.649443, -1320.461807}},
    {1, {700, -1290}, {294.181325, -1181.781687}, false, true, {598.545331, -1262.945422},
     250, {347.090663, -1315.890843}, kLegsUpRight, {800, -1385.625}, 450,
     {415.765889, -1201.267425}, 345.068582822, {730.461807, -1329.649443}},
    {2, {700, -1410}, {294.181325, -1518.218313}, true, true, {700, -1365}, -250,
     {647.090663, -1544.109157}, kLegsUpLeft, {800, -1445.625}, 450,
     {409.324322, -1474.576702}, 14.931417178, {660.350557, -1379.538193}},
    {3, {700, -1410}, {1105.818675, -1518.218313}, false, false, {700, -1365}, 250,
     {752.909337, -1544.109157}, kLegsUpRight, {687.5, -1445.625}, 90,
     {821.584563, -1429.485738}, 345.068582822, {669.538193, -1370.350557}},
};

// Checks both pieces including their direction, which differs from code to code; the two flags of
// the case say which end is the bend.
void ExpectPieces(const std::vector<LineLengthLabel>& labels, const BentCase& c,
                  const DL_PointData& p, const std::string& what) {
    ASSERT_EQ(labels.size(), 2u) << what;
    const LineData first = labels[0].GetLine();
    const LineData second = labels[1].GetLine();
    ExpectLine(first, c.firstFromBend ? c.bend : p, c.firstFromBend ? p : c.bend,
               what + " first piece");
    ExpectLine(second, c.secondFromBend ? c.bend : c.end, c.secondFromBend ? c.end : c.bend,
               what + " second piece");
}

TEST(BentBarSketchTest, SlopeMarkFormFollowsTheDirectionTable) {
    const DL_PointData p(700, -1350);
    for (const BentCase& c : kBentCases) {
        const std::string what = "code " + std::to_string(c.direction);
        const BentBarSketch sketch(p, kBentLengths, 80, 300, c.direction, Item(), kStyle, kScale);
        EXPECT_FALSE(sketch.IsEmpty()) << what;
        ExpectPieces(sketch.SegmentLabels(), c, p, what);
        ExpectText(sketch.SegmentLabels()[0].Text(), "6.0", c.firstText.x, c.firstText.y,
                   c.firstAngle, what + " first text");
        ExpectText(sketch.SegmentLabels()[1].Text(), "42.0", c.secondText.x, c.secondText.y,
                   c.secondAngle, what + " second text");
        // This constructor takes no knee offset, so the callout uses 10 × 25 = 250; the knee is
        // above the base for all four codes, and only its side changes.
        ExpectCallout(sketch.Callout(), c.callout, c.calloutDx, 250, what + " callout");
        // Rise and run given as lengths produce a slope triangle and no angle dimension; the form
        // that takes an angle does the reverse.
        ASSERT_EQ(sketch.SlopeMarks().size(), 1u) << what;
        EXPECT_TRUE(sketch.AngleDimensions().empty()) << what;
        const SlopeTriangle& mark = sketch.SlopeMarks()[0];
        ExpectPoint(mark.Corner(), c.corner.x, c.corner.y, what + " slope corner");
        EXPECT_EQ(mark.Quadrant(), c.quadrant) << what;
        // Both legs are labelled: 8 and 30 (cm).
        ASSERT_EQ(mark.LegLabels().size(), 2u) << what;
        // The leg texts come without a decimal, unlike the "6.0" and "42.0" of the pieces.
        EXPECT_EQ(mark.LegLabels()[0].Text().Text(), "8") << what;
        EXPECT_EQ(mark.LegLabels()[1].Text().Text(), "30") << what;
    }
}

// The same numbers as code 2 in the table, less the insertion point: 294.181325 − 700 =
// −405.818675 and −1518.218313 + 1350 = −168.218313.
TEST(BentBarSketchTest, SlopeMarkAtTheOriginAsTheSlabUsesIt) {
    const BentBarSketch sketch({0, 0}, kBentLengths, 80, 300, kBentDownSlopingLeft, Item(),
                               kStyle, kScale);
    ASSERT_EQ(sketch.SegmentLabels().size(), 2u);
    ExpectPoint(sketch.SegmentLabels()[1].GetLine().GetEndPoint(), -405.818675, -168.218313,
                "end");
    ASSERT_EQ(sketch.SlopeMarks().size(), 1u);
    ExpectPoint(sketch.SlopeMarks()[0].Corner(), -52.909337, -194.109157, "slope corner");
}

TEST(BentBarSketchTest, AngleFormDimensionsTheBendWithTheStylesText) {
    const DL_PointData p(700, -1350);
    // A text style of its own (height 5) shows that the texts take the dimension style's.
    const DL_StyleData dimText = TestStyle("标注", 5.0, 0.7);
    const DimStyleSettings style(2.0, 2.0, 2.0, 1.0, 5.0, "Dim25", dimText, 1.0, kScale, 6.0);
    for (const BentCase& c : kBentCases) {
        const std::string what = "code " + std::to_string(c.direction);
        // The bend is passed in radians here. As it equals atan(80 / 300), the pieces have to land
        // exactly where the rise and run form puts them.
        const BentBarSketch sketch(p, kBentLengths, kBend, c.direction, Item(), style, kScale);
        ExpectPieces(sketch.SegmentLabels(), c, p, what);
        // 5.0 × 25 = 125, from the dimension style's own text style; the 3.5 of kStyle would give
        // 87.5.
        EXPECT_NEAR(sketch.SegmentLabels()[0].Text().Height(), 125.0, kTolerance) << what;
        ASSERT_EQ(sketch.Callout().UpperTexts().size(), 1u);
        EXPECT_NEAR(sketch.Callout().UpperTexts()[0].Height(), 125.0, kTolerance) << what;
        // The leader depends on the bar's geometry and the scale alone, so the larger text leaves
        // it where it was.
        ExpectCallout(sketch.Callout(), c.callout, c.calloutDx, 250, what + " callout");
        EXPECT_TRUE(sketch.SlopeMarks().empty()) << what;
        ASSERT_EQ(sketch.AngleDimensions().size(), 1u) << what;

        const AngularDimension& dimension = sketch.AngleDimensions()[0];
        // The two lines meet at the bend, so there is an angle to dimension.
        EXPECT_FALSE(dimension.IsParallel()) << what;
        const DimAngularData& lines = dimension.AngularRecord();
        // Codes 0 and 2: bend → start, then bend → end; codes 1 and 3: bend → end, then
        // start → bend.
        const bool even = c.direction % 2 == 0;
        // The first line starts at the bend for all four codes; what changes is which piece comes
        // first and which way the straight one runs.
        ExpectPoint(lines.firstStart, c.bend.x, c.bend.y, what + " first line start");
        ExpectPoint(lines.firstEnd, even ? p.x : c.end.x, even ? p.y : c.end.y,
                    what + " first line end");
        ExpectPoint(lines.secondStart, even ? c.bend.x : p.x, even ? c.bend.y : p.y,
                    what + " second line start");
        ExpectPoint(lines.secondEnd, even ? c.end.x : c.bend.x, even ? c.end.y : c.bend.y,
                    what + " second line end");
        const DL_PointData arc = dimension.DimensionRecord().definitionPoint;
        ExpectPoint(arc, c.arcPoint.x, c.arcPoint.y, what + " arc point");
        EXPECT_EQ(dimension.DimensionRecord().text, "") << what;
    }
}

TEST(BentBarSketchTest, WritesPiecesCalloutThenTheGradient) {
    const DL_PointData p(700, -1350);
    // Within each piece the text is written before the line, as with the legs of a legged bar.
    const Strings pieces{"TEXT", "LINE", "TEXT", "LINE"};
    const Strings pieceLayers{"文字", "钢束", "文字", "钢束"};

    // Both forms write the same nine entities first, so the two halves of this test differ only in
    // what follows the callout.
    const BentBarSketch slope(p, kBentLengths, 80, 300, kBentDownSlopingLeft, Item(), kStyle,
                              kScale);
    const std::vector<Record> slopeEntities = Written(slope);
    // The slope triangle: its hypotenuse, then each leg's text and line.
    EXPECT_EQ(EntityTypes(slopeEntities),
              Join({pieces, kCalloutTypes, {"LINE", "TEXT", "LINE", "TEXT", "LINE"}}));
    EXPECT_EQ(Layers(slopeEntities),
              Join({pieceLayers, kCalloutLayers, {"标注", "文字", "标注", "文字", "标注"}}));

    const DimStyleSettings style(2.0, 2.0, 2.0, 1.0, 3.5, "Dim25", kStyle, 1.0, kScale, 6.0);
    const BentBarSketch angle(p, kBentLengths, kBend, kBentDownSlopingLeft, Item(), style,
                              kScale);
    const std::vector<Record> angleEntities = Written(angle);
    EXPECT_EQ(EntityTypes(angleEntities), Join({pieces, kCalloutTypes, {"DIMENSION"}}));
    EXPECT_EQ(Layers(angleEntities), Join({pieceLayers, kCalloutLayers, {"标注"}}));
}

TEST(BentBarSketchTest, UnknownDirectionGivesAnEmptySketchThatWritesNothing) {
    const DimStyleSettings style(2.0, 2.0, 2.0, 1.0, 3.5, "Dim25", kStyle, 1.0, kScale, 6.0);
    // Values just outside the valid range 0 to 3 on either side, and one well beyond it.
    for (int direction : {-1, 4, 9}) {
        const BentBarSketch slope({700, -1350}, kBentLengths, 80, 300, direction, Item(), kStyle,
                                  kScale);
        const BentBarSketch angle({700, -1350}, kBentLengths, kBend, direction, Item(), style,
                                  kScale);
        // Both constructors have to treat an unknown code alike: no pieces, no gradient mark and
        // no callout left over in the output.
        for (const BentBarSketch* sketch : {&slope, &angle}) {
            EXPECT_TRUE(sketch->IsEmpty()) << direction;
            EXPECT_TRUE(sketch->SlopeMarks().empty()) << direction;
            EXPECT_TRUE(sketch->AngleDimensions().empty()) << direction;
            EXPECT_TRUE(Written(*sketch).empty()) << direction;
        }
    }
}

TEST(BentBarSketchTest, NoRiseOverNoRunIsAFlatBar) {
    // atan(0 / 0) would be NaN: every point and text of the sloped piece would be lost.
    const BentBarSketch sketch({0, 0}, kBentLengths, 0, 0, kBentDownSlopingLeft, Item(), kStyle,
                               kScale);
    ASSERT_EQ(sketch.SegmentLabels().size(), 2u);
    // The bend angle comes out as 0, so the sloped piece keeps its full 420 and runs level to the
    // left from the bend at (0, −60).
    ExpectLine(sketch.SegmentLabels()[1].GetLine(), {0, -60}, {-420, -60}, "sloped piece");
    EXPECT_EQ(sketch.SegmentLabels()[1].Text().Text(), "42.0");
    // The triangle has no legs to label; its hypotenuse is a point.
    EXPECT_EQ(EntityTypes(Written(sketch)),
              Join({{"TEXT", "LINE", "TEXT", "LINE"}, kCalloutTypes, {"LINE"}}));
}

// ---- stirrups ----

const std::vector<double> kStirrupLengths{235, 295, 100};

// The three lengths are the width, the height and the end stretch. The left and bottom sides carry
// their lengths as text; the end stretch makes both the right side and the top run on past their
// common corner.
TEST(HookedBarSketchTest, LappedStirrupLabelsSidesAndTheLappedEnd) {
    const DL_PointData p(1500, -1750);
    const HookedBarSketch sketch(p, kStirrupLengths, kLappedStirrup, Item(), kStyle, kScale);
    ASSERT_FALSE(sketch.IsEmpty());
    ASSERT_EQ(sketch.SideLabels().size(), 3u);
    // Left side: left of it, reading up; bottom: below it, upright; the lapped end above the
    // top, "10" (the default number format) centred on its stretch's middle x = 285.
    ExpectText(sketch.SideLabels()[0].Text(), "29.5", p.x - 12.5, p.y - 147.5 - 87.5, 90,
               "left side");
    // Below the bottom side by the gap and one text height, −295 − 12.5 − 87.5 = −395, and
    // starting at 117.5 − 87.5 = 30.
    ExpectText(sketch.SideLabels()[1].Text(), "23.5", p.x + 30, p.y - 395, 360, "bottom");
    ExpectText(sketch.SideLabels()[2].Text(), "10", p.x + 285 - 43.75, p.y + 12.5, 0,
               "lapped end");
    ExpectLine(sketch.SideLabels()[0].GetLine(), p, p + DL_PointData(0, -295), "left side");
    ExpectLine(sketch.SideLabels()[1].GetLine(), p + DL_PointData(0, -295),
               p + DL_PointData(235, -295), "bottom");

    // The right side and the top carry no length of their own. Each runs 100 past the corner where
    // they cross: up to y = 100 and out to x = 235 + 100 = 335.
    ASSERT_EQ(sketch.Lines().size(), 2u);
    ExpectLine(sketch.Lines()[0], p + DL_PointData(235, -295), p + DL_PointData(235, 100),
               "right side");
    ExpectLine(sketch.Lines()[1], p, p + DL_PointData(335, 0), "top");
    EXPECT_TRUE(sketch.Arcs().empty());
    EXPECT_TRUE(sketch.Texts().empty());
    // 0.3 up the right side: −295 + 0.3 × 395.
    ExpectCallout(sketch.Callout(), p + DL_PointData(235, -176.5), 250, 250, "callout");

    const std::vector<Record> entities = Written(sketch);
    // Unlike the straight and bent sketches, a stirrup writes its callout first. The third label
    // contributes only its text: the four lines are the left and bottom sides, then the right side
    // and the top.
    EXPECT_EQ(EntityTypes(entities),
              Join({kCalloutTypes, {"TEXT", "LINE", "TEXT", "LINE", "TEXT", "LINE", "LINE"}}));
    EXPECT_EQ(Layers(entities),
              Join({kCalloutLayers, {"文字", "钢束", "文字", "钢束", "文字", "钢束", "钢束"}}));
}

TEST(HookedBarSketchTest, HookedStirrupHasARoundedCornerAndTwoHooks) {
    const DL_PointData p(1500, -1750);
    const HookedBarSketch sketch(p, kStirrupLengths, kHookedStirrup, Item(), kStyle, kScale);
    // The hook length is not a side label in this kind; it is a free text, checked in the next
    // test.
    ASSERT_EQ(sketch.SideLabels().size(), 2u);
    ASSERT_EQ(sketch.Lines().size(), 4u);
    const double reach = 100 / std::sqrt(2.0);  // each hook's run and drop at 225°
    // The right side stops 25 short of the corner, and the top likewise at 235 − 25 = 210, to
    // leave room for the rounding.
    ExpectLine(sketch.Lines()[0], p + DL_PointData(235, -295), p + DL_PointData(235, -25),
               "right side");
    ExpectLine(sketch.Lines()[1], p, p + DL_PointData(210, 0), "top");
    // Each hook starts at one end of the corner arc and runs down to the left into the stirrup,
    // 100 long, so 70.71 across and 70.71 down.
    ExpectLine(sketch.Lines()[2], p + DL_PointData(235, -25),
               p + DL_PointData(235 - reach, -25 - reach), "hook A");
    ExpectLine(sketch.Lines()[3], p + DL_PointData(210, 0), p + DL_PointData(210 - reach, -reach),
               "hook B");
    ASSERT_EQ(sketch.Arcs().size(), 1u);
    const ArcData& corner = sketch.Arcs()[0];
    ExpectPoint(corner.centre, p.x + 210, p.y - 25, "corner centre");
    EXPECT_DOUBLE_EQ(corner.radius, 25.0);
    // Degrees, counterclockwise from the x axis: from the upper end of the right side (235, −25)
    // to the right end of the top (210, 0).
    EXPECT_DOUBLE_EQ(corner.startAngle, 0.0);
    EXPECT_DOUBLE_EQ(corner.endAngle, 90.0);
    // 0.3 up the right side: −295 + 0.3 × 270.
    ExpectCallout(sketch.Callout(), p + DL_PointData(235, -214), 250, 250, "callout");

    const std::vector<Record> entities = Written(sketch);
    // After the callout come the two labelled sides, the right side, the top and both hooks, then
    // the arc and at the end the hook text.
    EXPECT_EQ(EntityTypes(entities),
              Join({kCalloutTypes,
                    {"TEXT", "LINE", "TEXT", "LINE", "LINE", "LINE", "LINE", "LINE", "ARC",
                     "TEXT"}}));
    EXPECT_EQ(Layers(entities), Join({kCalloutLayers,
                                      {"文字", "钢束", "文字", "钢束", "钢束", "钢束", "钢束",
                                       "钢束", "钢束", "文字"}}));
}

TEST(HookedBarSketchTest, HookTextMovesBelowTheHooksWhenItWouldLeaveTheStirrup) {
    const DL_PointData p(1500, -1750);
    const double reach = 100 / std::sqrt(2.0);
    struct {
        const char* name;
        // Only the width varies. With 235 the text would start at 235 − 12.5 − 70.71 − 87.5 =
        // 64.29, still inside the stirrup's left side at 0, so it stays beside the hooks.
        double width;
        DL_PointData text;  // relative to the insertion point
    } cases[] = {
        // The hooks' ends' middle (width − 12.5 − reach, −12.5 − reach), moved back by the
        // width of "10" (87.5) and down one text height.
        {"room left of the hooks", 235, {235 - 12.5 - reach - 87.5, -12.5 - reach - 87.5}},
        // That would start at x = 16.79 − 87.5 < 0: below hook A's end by 1.2 × 87.5, from
        // hook B's end.
        {"no room", 100, {75 - reach, -25 - reach - 105}},
    };
    for (const auto& c : cases) {
        const HookedBarSketch sketch(p, {c.width, 295, 100}, kHookedStirrup, Item(), kStyle,
                                     kScale);
        // One hook text serves both hooks, whichever position was chosen.
        ASSERT_EQ(sketch.Texts().size(), 1u) << c.name;
        ExpectText(sketch.Texts()[0], "10", p.x + c.text.x, p.y + c.text.y, 0, c.name);
    }
}

TEST(HookedBarSketchTest, UnknownKindGivesAnEmptySketchThatWritesNothing) {
    for (int kind : {-1, 2}) {
        // The length list is complete, so the unknown kind alone is what leaves the sketch empty.
        const HookedBarSketch sketch({0, 0}, kStirrupLengths, kind, Item(), kStyle, kScale);
        EXPECT_TRUE(sketch.IsEmpty()) << kind;
        EXPECT_TRUE(sketch.Lines().empty()) << kind;
        EXPECT_TRUE(sketch.Arcs().empty()) << kind;
        EXPECT_TRUE(sketch.Texts().empty()) << kind;
        EXPECT_TRUE(Written(sketch).empty()) << kind;
    }
}

// ---- common behaviour ----

TEST(BarSketchTest, NothingIsWrittenWithoutAWriter) {
    DL_Dxf dxf;
    const DimStyleSettings style(2.0, 2.0, 2.0, 1.0, 3.5, "Dim25", kStyle, 1.0, kScale, 6.0);
    const RebarItem item = Item();
    // Has to be in place before the first sketch is built, because it collects what is sent to
    // std::cerr from then on, constructor reports included.
    const test::CaptureStream errors(std::cerr);
    // Each would otherwise hand the null writer to its parts; the angular dimension's writer
    // takes it by reference.
    StraightBarSketch({0, 0}, 5900, item, kStyle, kScale, 980, 8)
        .Draw(dxf, nullptr, kTextLayer, kBarLayer, kAnnotationLayer);
    LeggedBarSketch({0, 0}, 5900, 60, item, kStyle, kScale, true, 980, 8)
        .Draw(dxf, nullptr, kTextLayer, kBarLayer, kAnnotationLayer);
    // The angle form is used because it is the one that contains an angular dimension.
    BentBarSketch({0, 0}, kBentLengths, kBend, 2, item, style, kScale)
        .Draw(dxf, nullptr, kTextLayer, kBarLayer, kAnnotationLayer);
    HookedBarSketch({0, 0}, kStirrupLengths, kHookedStirrup, item, kStyle, kScale)
        .Draw(dxf, nullptr, kTextLayer, kBarLayer, kAnnotationLayer);
    // A null writer is passed over silently: no message is expected from any of the four sketches.
    EXPECT_EQ(errors.Text(), "");
}

// Too short a length list builds nothing (it used to throw out of the constructor): the
// sketch is empty, writes nothing, and says why on standard error.
TEST(BarSketchTest, TooShortALengthListGivesAnEmptySketchAndAReport) {
    const DimStyleSettings style(2.0, 2.0, 2.0, 1.0, 3.5, "Dim25", kStyle, 1.0, kScale, 6.0);
    const DL_PointData p(700, -1350);
    // In braces, 60 is a single element, not a count: the second list is one short of the two
    // lengths needed.
    for (const std::vector<double>& lengths : {std::vector<double>{}, std::vector<double>{60}}) {
        SCOPED_TRACE(lengths.size());
        test::CaptureStream err(std::cerr);
        const BentBarSketch slope(p, lengths, 80, 300, kBentDownSlopingLeft, Item(), kStyle, kScale);
        const BentBarSketch angle(p, lengths, kBend, kBentDownSlopingLeft, Item(), style, kScale);
        const std::string report =
            "Bent bar sketch with " + std::to_string(lengths.size()) + " of its 2 lengths not built\n";
        // Each constructor reports once, so the same line appears twice. It is compared before
        // anything is drawn, which pins the report to construction.
        EXPECT_EQ(err.Text(), report + report);
        for (const BentBarSketch* sketch : {&slope, &angle}) {
            EXPECT_TRUE(sketch->IsEmpty());
            EXPECT_TRUE(sketch->SlopeMarks().empty());
            EXPECT_TRUE(sketch->AngleDimensions().empty());
            EXPECT_TRUE(Written(*sketch).empty());
        }
    }
    // Two of three lengths are not enough either, even though the first two would do for the left
    // and bottom sides.
    for (const std::vector<double>& lengths : {std::vector<double>{}, std::vector<double>{235, 295}}) {
        SCOPED_TRACE(lengths.size());
        // Even for a kind that builds nothing, the list is checked first.
        for (const int kind : {int{kLappedStirrup}, int{kHookedStirrup}, 7}) {
            // A new capture for each kind, so the comparison below sees the report of this one
            // sketch and none from earlier rounds.
            test::CaptureStream err(std::cerr);
            const HookedBarSketch sketch(p, lengths, kind, Item(), kStyle, kScale);
            // The message is the same for the unknown kind 7, which shows that the length check
            // comes before the kind is looked at.
            EXPECT_EQ(err.Text(), "Stirrup sketch with " + std::to_string(lengths.size()) +
                                      " of its 3 lengths not built\n");
            EXPECT_TRUE(sketch.IsEmpty());
            EXPECT_TRUE(sketch.Lines().empty());
            EXPECT_TRUE(Written(sketch).empty());
        }
    }
}

}  // namespace
}  // namespace bridge
