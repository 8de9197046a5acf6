#include "support/sheet_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bridge::test {
namespace {

// A drawing of one text style of width factor 0.5 and one dimension style, text height 2 at
// scale 10 with the linear factor 1, the entities given.
DxfFile Sheet(const std::string& entities) {
    return ParseDxf(
        "0\nSECTION\n2\nTABLES\n"
        "0\nTABLE\n2\nSTYLE\n0\nSTYLE\n5\n39\n2\nHalf\n41\n0.5\n0\nENDTAB\n"
        "0\nTABLE\n2\nDIMSTYLE\n0\nDIMSTYLE\n105\n2A\n2\nDim\n40\n10.0\n140\n2.0\n144\n1.0\n340\n39\n0\nENDTAB\n"
        "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
        entities + "0\nENDSEC\n0\nEOF\n");
}

std::string Text(double x, double y, double height, double angle, const std::string& text) {
    return "0\nTEXT\n5\nT\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n40\n" +
           std::to_string(height) + "\n1\n" + text + "\n50\n" + std::to_string(angle) + "\n41\n0.5\n";
}

TEST(SheetCheck, CountsHalfAndFullWidthCharacters) {
    EXPECT_DOUBLE_EQ(TextLengthInHeights("N7"), 1.1);
    EXPECT_DOUBLE_EQ(TextLengthInHeights("立面图"), 3.0);
    EXPECT_DOUBLE_EQ(TextLengthInHeights("49\xA1\xC1" "100"), 5 * 0.55 + 1.0);  // 49×100
    EXPECT_DOUBLE_EQ(TextLengthInHeights("90%%d"), 3 * 0.55);
    EXPECT_DOUBLE_EQ(TextLengthInHeights("(m\\U+00B3)"), 4 * 0.55);
    EXPECT_DOUBLE_EQ(TextLengthInHeights("\\U+6CE8:"), 1.0 + 0.55);
}

// Texts of height 10 and width factor 0.5: "AB" runs 5.5 along its baseline.
TEST(SheetCheck, TextsOverlapOnlyWhenTheirBoxesShareArea) {
    const struct {
        const char* name;
        std::string second;
        bool overlaps;
    } cases[] = {
        {"side by side, touching", Text(5.5, 0, 10, 0, "AB"), false},
        {"reaching 0.1 into the first", Text(5.4, 0, 10, 0, "AB"), true},
        {"on top, touching", Text(0, 10, 10, 0, "AB"), false},
        // A text turned up reaches its height to the left of its insertion point.
        {"turned up, its top touching the end", Text(15.5, 0, 10, 90, "AB"), false},
        {"turned up, its top inside", Text(15.0, 0, 10, 90, "AB"), true},
        // Its upright box would reach into the first one's top-right corner; turned, it passes by.
        {"turned 45 degrees past the corner", Text(6.5, 9.5, 10, 45, "AB"), false},
        {"turned 45 degrees over the corner", Text(6.0, 9.0, 10, 45, "AB"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DxfFile file = Sheet(Text(0, 0, 10, 0, "AB") + c.second);
        const std::vector<TextBox> boxes = TextBoxes(file.Entities(), SheetStyles(file));
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(TextBoxesOverlap(boxes[0], boxes[1]), c.overlaps);
        EXPECT_EQ(OverlappingTexts(boxes).size(), c.overlaps ? 1u : 0u);
    }
}

// A vertical dimension from (0, 0) to (0, 80), its text "80" centred at (-30, 40): 2 × 10 high
// at scale 10 (20), 2 × 0.55 × 20 × 0.5 = 11 long, reading up.
TEST(SheetCheck, DimensionTextIsTheMeasuredValueRoundItsMiddlePoint) {
    const DxfFile file = Sheet(
        "0\nDIMENSION\n5\nD\n10\n-40\n20\n80\n11\n-30\n21\n40\n70\n160\n1\n\n3\nDim\n"
        "13\n0\n23\n0\n14\n0\n24\n80\n50\n90\n");
    const SheetStyles styles(file);
    const std::vector<TextBox> boxes = TextBoxes(file.Entities(), styles);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "80");
    DrawnBox text;
    for (const SheetPoint& p : boxes[0].corners) text.Add(p.x, p.y);
    EXPECT_NEAR(text.minX, -40, 1e-9);
    EXPECT_NEAR(text.maxX, -20, 1e-9);
    EXPECT_NEAR(text.minY, 34.5, 1e-9);
    EXPECT_NEAR(text.maxY, 45.5, 1e-9);
    // The extension lines reach from the points to the dimension line at x = -40.
    const DrawnBox drawn = DrawnExtent(file.Entities(), styles);
    EXPECT_DOUBLE_EQ(drawn.minX, -40);
    EXPECT_DOUBLE_EQ(drawn.maxX, 0);
    EXPECT_DOUBLE_EQ(drawn.minY, 0);
    EXPECT_DOUBLE_EQ(drawn.maxY, 80);
}

// An MTEXT of two lines at (0, 100), height 6, style "Half": the longer line "ABCD" 4 × 0.55 ×
// 6 × 0.5 = 6.6 long, the block 6 + 10 deep.
TEST(SheetCheck, MTextBoxHangsFromItsTopLeftCorner) {
    const DxfFile file = Sheet(
        "0\nMTEXT\n5\nM\n10\n0\n20\n100\n40\n6\n71\n1\n3\n{\\C256;AB\\PA\n1\nBCD}\n7\nHalf\n44\n1.0\n");
    const std::vector<TextBox> boxes = TextBoxes(file.Entities(), SheetStyles(file));
    ASSERT_EQ(boxes.size(), 1u);
    DrawnBox box;
    for (const SheetPoint& p : boxes[0].corners) box.Add(p.x, p.y);
    EXPECT_NEAR(box.minX, 0, 1e-9);
    EXPECT_NEAR(box.maxX, 6.6, 1e-9);
    EXPECT_NEAR(box.maxY, 100, 1e-9);
    EXPECT_NEAR(box.minY, 84, 1e-9);
}

// A solid dot (hatch over a circle edge) reaches its radius round its centre, not the
// hatch's elevation point at the origin.
TEST(SheetCheck, HatchExtentIsItsBoundary) {
    const DxfFile file = Sheet(
        "0\nHATCH\n5\nH\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n1\n"
        "72\n2\n10\n500\n20\n300\n40\n8\n50\n0\n51\n360\n73\n1\n97\n0\n75\n1\n76\n1\n98\n1\n10\n500\n20\n300\n");
    const DrawnBox box = DrawnExtent(file.Entities(), SheetStyles(file));
    EXPECT_DOUBLE_EQ(box.minX, 492);
    EXPECT_DOUBLE_EQ(box.maxX, 508);
    EXPECT_DOUBLE_EQ(box.minY, 292);
    EXPECT_DOUBLE_EQ(box.maxY, 308);
}

}  // namespace
}  // namespace bridge::test
