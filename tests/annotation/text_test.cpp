/*
 * Checks text entities, label widths and view titles against numbers worked out by hand. The
 * expected coordinates rest on one width rule, bytes × height × 5/7 × width factor, where a
 * Chinese character counts two bytes, so a change to either text style shifts the numbers below.
 * Geometry cases build an object and compare its points through ExpectPoint. Drawing cases pass a
 * Draw call to CaptureEntities and look at the group codes of the records that come back. The
 * cases share only constants, so they can run in any order.
 */
#include "annotation/text.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/text_dxf_capture.h"
#include "geometry/corner_polyline.h"

namespace bridge {
namespace {

using test::CaptureEntities;
using test::EntityTypes;
using test::Record;
using test::TestLayer;
using test::TestStyle;

// An absolute tolerance: the coordinates here stay in the low thousands, where doubles are spaced
// less than 1e-12 apart, so 1e-9 leaves room for rounding only.
constexpr double kTol = 1e-9;
const double kPiHere = std::acos(-1.0);

// Height 3.5, width factor 0.7: at scale s one byte is 1.75 × s wide (5/7 × 0.7 = 0.5).
const DL_StyleData kStyle = TestStyle("Standard", 3.5, 0.7);

// Compares x and y only; z is not looked at. Both checks are non-fatal, so one run shows both
// coordinates, and `what` tells which point of the test was off.
void ExpectPoint(const DL_PointData& p, double x, double y, const char* what) {
    EXPECT_NEAR(p.x, x, kTol) << what;
    EXPECT_NEAR(p.y, y, kTol) << what;
}

TEST(TextEntityTest, MainConstructorTakesScaledStyleHeightAndRadians) {
    const TextEntity text(DL_PointData(10, 20, 0), "N1", 100, kStyle, 30.0);
    EXPECT_DOUBLE_EQ(text.Height(), 350.0);
    EXPECT_DOUBLE_EQ(text.WidthFactor(), 0.7);
    // The constructor takes degrees while Angle() gives radians: 30 × π/180 = π/6.
    EXPECT_NEAR(text.Angle(), kPiHere / 6.0, 1e-15);
    EXPECT_EQ(text.Style(), "Standard");
    ExpectPoint(text.InsertionPoint(), 10, 20, "insertion");
    ExpectPoint(text.AlignmentPoint(), 10, 20, "alignment");
    // 2 bytes × 350 × 5/7 × 0.7
    EXPECT_NEAR(text.Width(), 350.0, kTol);
    EXPECT_NEAR(TextWidth(text), 350.0, kTol);
}

TEST(TextEntityTest, DrawWritesOneLeftBaselineTextWithBothPoints) {
    const TextEntity text(DL_PointData(10, 20, 0), "N1", 100, kStyle, 30.0);
    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { text.Draw(dxf, dw, TestLayer("文字")); });
    // Fatal, because entities[0] below needs at least one record.
    ASSERT_EQ(EntityTypes(entities), std::vector<std::string>{"TEXT"});
    const Record& e = entities[0];
    EXPECT_EQ(e.Value(8), "文字");
    EXPECT_NEAR(e.Real(10), 10.0, kTol);
    EXPECT_NEAR(e.Real(20), 20.0, kTol);
    EXPECT_NEAR(e.Real(40), 350.0, kTol);
    EXPECT_EQ(e.Value(1), "N1");
    // Group 50 is in degrees, so the 30 passed in has gone to radians and back.
    EXPECT_NEAR(e.Real(50), 30.0, 1e-12);
    EXPECT_NEAR(e.Real(41), 0.7, kTol);
    EXPECT_EQ(e.Value(7), "Standard");
    EXPECT_EQ(e.Int(71), 0);
    EXPECT_EQ(e.Int(72), 0);
    EXPECT_EQ(e.Int(73), 0);
    // Groups 11 and 21 carry the alignment point, which coincides with the insertion point in
    // groups 10 and 20.
    EXPECT_NEAR(e.Real(11), 10.0, kTol);
    EXPECT_NEAR(e.Real(21), 20.0, kTol);
}

TEST(TextEntityTest, DefaultTextIsEmptyAtOrigin) {
    const TextEntity text;
    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { text.Draw(dxf, dw, TestLayer("0")); });
    ASSERT_EQ(entities.size(), 1u);
    const Record& e = entities[0];
    EXPECT_EQ(e.Value(1), "");
    EXPECT_EQ(e.Value(7), "");
    // Height (40), width factor (41) and angle (50) are 0 as well as both points, and the entity
    // is still written rather than skipped.
    for (int code : {10, 20, 30, 11, 21, 31, 40, 41, 50}) EXPECT_EQ(e.Real(code), 0.0) << code;
}

TEST(TextEntityTest, WidthCountsGbkBytes) {
    const std::string title = "立面图";
    // Guards the width below: the literal must hold three characters of two bytes. Compiled as
    // UTF-8 it would have nine bytes, and the width would come to 1575 instead of 1050.
    ASSERT_EQ(title.size(), 6u);
    const TextEntity text(DL_PointData(0, 0, 0), title, 100, kStyle, 0.0);
    EXPECT_NEAR(text.Width(), 6 * 175.0, kTol);
}

// Stored angle in degrees → whether MakeUpright turns it. The boundaries: 90 stays, 270 turns.
struct UprightCase {
    double degrees;
    bool turned;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// messages; without it the struct would appear as raw bytes.
void PrintTo(const UprightCase& c, std::ostream* out) { *out << c.degrees << (c.turned ? " turned" : " kept"); }

class MakeUprightTest : public ::testing::TestWithParam<UprightCase> {};

// A turn adds 180 and does not reduce the result: 90.001 becomes 270.001, 180 becomes 360 and 270
// becomes 450. All of these lie outside the range that turns, which is why a second call changes
// nothing.
TEST_P(MakeUprightTest, TurnsOnlyAnglesAbove90UpTo270AndIsIdempotent) {
    const UprightCase c = GetParam();
    TextEntity text(DL_PointData(0, 0, 0), "N1", 100, kStyle, c.degrees);
    text.MakeUpright();
    const double expected = c.turned ? c.degrees + 180.0 : c.degrees;
    EXPECT_NEAR(text.AngleDegrees(), expected, 1e-9);
    // A turned text moves by an amount that depends on its angle; those positions are checked in a
    // test of their own below.
    if (!c.turned) ExpectPoint(text.InsertionPoint(), 0, 0, "unturned");

    const TextEntity once = text;
    text.MakeUpright();
    // Exact comparison on purpose: the second call must leave the values untouched, not merely
    // compute nearly the same ones.
    EXPECT_EQ(text.AngleDegrees(), once.AngleDegrees());
    EXPECT_EQ(text.InsertionPoint().x, once.InsertionPoint().x);
    EXPECT_EQ(text.InsertionPoint().y, once.InsertionPoint().y);
}

// −90 and 450 show that the angle is tested as stored, without bringing it into one turn first:
// −90 points the same way as 270, yet only 270 turns.
INSTANTIATE_TEST_SUITE_P(Angles, MakeUprightTest,
                         ::testing::Values(UprightCase{0.0, false}, UprightCase{90.0, false},
                                           UprightCase{90.001, true}, UprightCase{180.0, true},
                                           UprightCase{270.0, true},
                                           UprightCase{270.001, false},
                                           UprightCase{-90.0, false},
                                           UprightCase{450.0, false}));

TEST(TextEntityTest, TurnedTextStartsAtTheFarUpperCornerOfItsOldBox) {
    // "N1" at scale 100: width 350, height 350.
    TextEntity at180(DL_PointData(0, 0, 0), "N1", 100, kStyle, 180.0);
    // The new start is the old one plus width × direction plus height × left normal. At 180° these
    // are (−1, 0) and (0, −1), so (0, 0) goes to (−350, −350) and the text covers the same box.
    at180.MakeUpright();
    ExpectPoint(at180.InsertionPoint(), -350, -350, "180 insertion");
    ExpectPoint(at180.AlignmentPoint(), -350, -350, "180 alignment");
    // The angle is 2π, not 0, since the half turn is added without reduction.
    EXPECT_NEAR(at180.Angle(), 2 * kPiHere, 1e-12);

    // Along (0, −1), its left normal (1, 0).
    TextEntity at270(DL_PointData(100, 100, 0), "N1", 100, kStyle, 270.0);
    at270.MakeUpright();
    // (100, 100) + 350 × (0, −1) + 350 × (1, 0) = (450, −250).
    ExpectPoint(at270.InsertionPoint(), 450, -250, "270 insertion");
    EXPECT_NEAR(at270.AngleDegrees(), 450.0, 1e-9);
}

// Unlike MakeUpright, Flip has no angle condition. From 0° the start moves by 350 along and 350 up
// to (350, 350); from 180° the same rule leads back to (0, 0). The position returns after two
// flips, but the angle has grown to 360.
TEST(TextEntityTest, FlipTurnsWhateverTheAngle) {
    TextEntity text(DL_PointData(0, 0, 0), "N1", 100, kStyle, 0.0);
    text.Flip();
    ExpectPoint(text.InsertionPoint(), 350, 350, "flipped");
    EXPECT_NEAR(text.AngleDegrees(), 180.0, 1e-12);
    text.Flip();
    ExpectPoint(text.InsertionPoint(), 0, 0, "flipped back");
    EXPECT_NEAR(text.AngleDegrees(), 360.0, 1e-12);
}

// The start moves along the text direction by half the difference of the widths, (700 − 350) / 2 =
// 175. At 90° that direction is +y, so only y changes: 10 + 175 = 185.
TEST(TextEntityTest, SetTextCentredKeepsTheMiddleAlongTheBaseline) {
    // 4 bytes (700 wide) to 2 bytes (350 wide): forward by 175.
    TextEntity flat(DL_PointData(0, 0, 0), "N123", 100, kStyle, 0.0);
    flat.SetTextCentred("N1");
    EXPECT_EQ(flat.Text(), "N1");
    ExpectPoint(flat.InsertionPoint(), 175, 0, "flat");
    ExpectPoint(flat.AlignmentPoint(), 175, 0, "flat alignment");

    TextEntity upward(DL_PointData(10, 10, 0), "N123", 100, kStyle, 90.0);
    upward.SetTextCentred("N1");
    ExpectPoint(upward.InsertionPoint(), 10, 185, "upward");
    EXPECT_NEAR(upward.AngleDegrees(), 90.0, 1e-12);
}

// SetText keeps the start point although the text shrinks from four bytes to one, in contrast to
// SetTextCentred. Translate must move both points together, or the alignment point would stay
// behind.
TEST(TextEntityTest, SetTextAndTranslate) {
    TextEntity text(DL_PointData(1, 2, 0), "N123", 100, kStyle, 45.0);
    text.SetText("X");
    EXPECT_EQ(text.Text(), "X");
    ExpectPoint(text.InsertionPoint(), 1, 2, "after SetText");
    EXPECT_NEAR(text.AngleDegrees(), 45.0, 1e-12);

    text.Translate(DL_PointData(10, -5, 0));
    ExpectPoint(text.InsertionPoint(), 11, -3, "translated");
    ExpectPoint(text.AlignmentPoint(), 11, -3, "translated alignment");
}

TEST(TextEntityTest, SetAngleFromDirectionGivesRadiansInOneTurn) {
    TextEntity text(DL_PointData(0, 0, 0), "N1", 100, kStyle, 0.0);
    text.SetAngleFromDirection(DL_PointData(0, -2, 0));
    // Straight down is −π/2 from atan2; the expected 3π/2 requires a non-negative angle. The
    // vector's length of 2 has no influence.
    EXPECT_NEAR(text.Angle(), 1.5 * kPiHere, 1e-12);
    text.SetAngleFromDirection(DL_PointData(-1, 1, 0));
    EXPECT_NEAR(text.Angle(), 0.75 * kPiHere, 1e-12);
}

TEST(TextEntityTest, RectangleConstructorCentresOnTheMiddleWithoutVerticalShift) {
    // Scale 10: "AB" is 2 × 17.5 = 35 wide.
    const AnchoredRectangle rectangle(DL_PointData(0, 0, 0), kAnchorBottomLeft, 100, 40);
    const TextEntity text(rectangle, kStyle, 10, "AB");
    // The middle of the 100 × 40 rectangle is (50, 20). Half the text width is taken off x, but
    // the baseline stays at y = 20; centring the height of 35 too would give 2.5.
    ExpectPoint(text.InsertionPoint(), 50 - 17.5, 20, "centred");
    EXPECT_DOUBLE_EQ(text.Height(), 35.0);
    EXPECT_EQ(text.Angle(), 0.0);
    EXPECT_EQ(text.Text(), "AB");
}

struct LabelWidthCase {
    const char* name;
    std::string text;
    double width;  // at height 3.5, width factor 0.7, scale 25: one byte 43.75
};

void PrintTo(const LabelWidthCase& c, std::ostream* out) { *out << c.name; }

class LabelTextWidthTest : public ::testing::TestWithParam<LabelWidthCase> {};

// Labels of up to three bytes, the empty one included, are given the width of two: 2 × 43.75 =
// 87.5. The four-byte labels get 0.6 of their full width: 0.6 × 4 × 43.75 = 105.
TEST_P(LabelTextWidthTest, ShortLabelsGetTwoByteWidths) {
    const LabelWidthCase c = GetParam();
    EXPECT_NEAR(LabelTextWidth(c.text, kStyle, 25), c.width, 1e-9) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelTextWidthTest,
    ::testing::Values(LabelWidthCase{"empty", "", 87.5}, LabelWidthCase{"one byte", "1", 87.5},
                      LabelWidthCase{"two bytes", "N1", 87.5},
                      LabelWidthCase{"three bytes", "N12", 87.5},
                      LabelWidthCase{"one Chinese character", "中", 87.5},
                      LabelWidthCase{"four bytes", "N123", 0.6 * 175.0},
                      LabelWidthCase{"two Chinese characters", "中文", 0.6 * 175.0}),
    [](const ::testing::TestParamInfo<LabelWidthCase>& info) {
        // GoogleTest does not accept spaces in parameter names, so "two bytes" becomes
        // "two_bytes". The names must also stay unique within the suite.
        std::string name = info.param.name;
        for (char& ch : name) ch = ch == ' ' ? '_' : ch;
        return name;
    });

// ---- ViewTitle ----

// Height 5, width factor 0.7 at scale 100: "立面图" (6 bytes) is 1500 wide.
const DL_StyleData kTitleStyle = TestStyle("标题", 5.0, 0.7);

// The offsets grow with the scale: the underlines lie 0.8 and 1.6 × scale below the baseline, here
// 80 and 160, and the scale text starts 1 × scale past the end of the first one, at its level: 750
// + 100 = 850.
TEST(ViewTitleTest, CentredTitleLayout) {
    const ViewTitle title("立面图", 100, DL_PointData(0, 0, 0), kTitleStyle, kStyle, false, true);
    ExpectPoint(title.Title().InsertionPoint(), -750, 0, "title");
    EXPECT_DOUBLE_EQ(title.Title().Height(), 500.0);
    ExpectPoint(title.FirstUnderline().GetStartPoint(), -750, -80, "first start");
    ExpectPoint(title.FirstUnderline().GetEndPoint(), 750, -80, "first end");
    ExpectPoint(title.SecondUnderline().GetStartPoint(), -750, -160, "second start");
    ExpectPoint(title.SecondUnderline().GetEndPoint(), 750, -160, "second end");
    ExpectPoint(title.ScaleText().InsertionPoint(), 850, -80, "scale text");
    EXPECT_EQ(title.ScaleText().Text(), "1:100");
    EXPECT_DOUBLE_EQ(title.ScaleText().Height(), 350.0);  // the scale style's height
    EXPECT_NEAR(title.UnderlineLength(), 1500.0, kTol);
}

// Same layout as the centred title, but without the shift by half the width: the underlines run
// from 1000 to 1000 + 1500 = 2500, and the scale text starts at 2600.
TEST(ViewTitleTest, LeftAnchoredTitleStartsAtThePoint) {
    const ViewTitle title("立面图", 100, DL_PointData(1000, 2000, 0), kTitleStyle, kStyle, true,
                          true);
    ExpectPoint(title.Title().InsertionPoint(), 1000, 2000, "title");
    ExpectPoint(title.FirstUnderline().GetStartPoint(), 1000, 1920, "first start");
    ExpectPoint(title.FirstUnderline().GetEndPoint(), 2500, 1920, "first end");
    ExpectPoint(title.SecondUnderline().GetStartPoint(), 1000, 1840, "second start");
    ExpectPoint(title.SecondUnderline().GetEndPoint(), 2500, 1840, "second end");
    ExpectPoint(title.ScaleText().InsertionPoint(), 2600, 1920, "scale text");
}

// With no width there is nothing to halve, so both anchorings give the same points. At scale 50
// the offsets are 40, 80 and 50: 5 − 40 = −35, 5 − 80 = −75 and 5 + 50 = 55.
TEST(ViewTitleTest, EmptyTitleHasZeroLengthUnderlinesAtThePoint) {
    for (bool leftAnchored : {false, true}) {
        const ViewTitle title("", 50, DL_PointData(5, 5, 0), kTitleStyle, kStyle, leftAnchored,
                              true);
        ExpectPoint(title.FirstUnderline().GetStartPoint(), 5, -35, "first start");
        ExpectPoint(title.FirstUnderline().GetEndPoint(), 5, -35, "first end");
        ExpectPoint(title.SecondUnderline().GetEndPoint(), 5, -75, "second end");
        ExpectPoint(title.ScaleText().InsertionPoint(), 55, -35, "scale text");
        EXPECT_EQ(title.UnderlineLength(), 0.0);
    }
}

TEST(ViewTitleTest, DrawWritesTitleScaleTextAndUnderlinesOnTheirLayers) {
    const ViewTitle shown("立面图", 100, DL_PointData(0, 0, 0), kTitleStyle, kStyle, false, true);
    const std::vector<Record> entities = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        // The first layer takes both texts, the second the first underline and the third the
        // second underline; three different names make a swap visible.
        shown.Draw(dxf, dw, TestLayer("文字"), TestLayer("标注"), TestLayer("钢束"));
    });
    // Fixes the writing order and is fatal, since the checks below index records 0 to 3.
    ASSERT_EQ(EntityTypes(entities),
              (std::vector<std::string>{"TEXT", "TEXT", "LINE", "LINE"}));
    EXPECT_EQ(entities[0].Value(1), "立面图");
    EXPECT_EQ(entities[0].Value(8), "文字");
    EXPECT_EQ(entities[0].Value(7), "标题");
    EXPECT_EQ(entities[1].Value(1), "1:100");
    EXPECT_EQ(entities[1].Value(8), "文字");
    EXPECT_EQ(entities[1].Value(7), "Standard");
    EXPECT_NEAR(entities[1].Real(10), 850.0, kTol);
    EXPECT_EQ(entities[2].Value(8), "标注");
    EXPECT_NEAR(entities[2].Real(10), -750.0, kTol);
    EXPECT_NEAR(entities[2].Real(21), -80.0, kTol);
    EXPECT_EQ(entities[3].Value(8), "钢束");
    EXPECT_NEAR(entities[3].Real(11), 750.0, kTol);
    EXPECT_NEAR(entities[3].Real(21), -160.0, kTol);

    const ViewTitle hidden("立面图", 100, DL_PointData(0, 0, 0), kTitleStyle, kStyle, false,
                           false);
    const std::vector<Record> without = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        hidden.Draw(dxf, dw, TestLayer("文字"), TestLayer("标注"), TestLayer("钢束"));
    });
    // Without the scale text the underlines move up to records 1 and 2; nothing is written in its
    // place.
    EXPECT_EQ(EntityTypes(without), (std::vector<std::string>{"TEXT", "LINE", "LINE"}));
}

// Sizes and offsets are multiples of the scale, so at 0 they all vanish and the scale text falls
// on the anchor (3, 4) itself. The label still shows the scale as given.
TEST(ViewTitleTest, ScaleZeroGivesDegenerateButFiniteTitle) {
    const ViewTitle title("立面图", 0, DL_PointData(3, 4, 0), kTitleStyle, kStyle, false, true);
    EXPECT_EQ(title.ScaleText().Text(), "1:0");
    ExpectPoint(title.ScaleText().InsertionPoint(), 3, 4, "scale text");
    EXPECT_EQ(title.Title().Height(), 0.0);
    EXPECT_EQ(title.UnderlineLength(), 0.0);
}

TEST(ViewTitleTest, DefaultTitleIsAPlaceholderAtTheOrigin) {
    const ViewTitle title;
    EXPECT_FALSE(title.ShowsScale());
    EXPECT_EQ(title.Title().Text(), "");
    ExpectPoint(title.FirstUnderline().GetEndPoint(), 0, 0, "first end");
    EXPECT_EQ(title.UnderlineLength(), 0.0);
}

}  // namespace
}  // namespace bridge
