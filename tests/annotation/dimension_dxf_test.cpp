// What the dimension kinds write: one DIMENSION each through the system's writers, group by
// group, and nothing for the dimensions that have no geometry.
#include "annotation/dimension.h"

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <dxflib/dl_dxf.h>
#include <gtest/gtest.h>

#include "annotation/text_dxf_capture.h"
#include "support/capture_stream.h"
#include "support/group_sequence.h"

namespace bridge {
namespace {

using test::G;
using test::R;
using Expected = std::vector<test::ExpectedGroup>;

// These values come back in the common groups of Head: the name in 8, 3 in 62, -1 in 370, the line
// type in 6 and 1.0 in 48. A change here has to be repeated there.
const DL_Attributes kLayer("标注", 3, -1, "BYLAYER", 1.0);

// h 2.5, width factor 0.7, gap 1, linear factor 1.5, scale 4.
DimStyleSettings Style() {
    // Factor 1.5 and scale 4 come back in kOverrides, the gap 1 in group 41 and the name in group
    // 3. The text offsets expected below are multiples of the scale 4.
    return DimStyleSettings(2.0, 1.0, 0.5, 1.0, 2.5, "Dim50u",
                            DL_StyleData("标注", 0, 0.0, 0.7, 0.0, 0, 2.5, "txt", ""), 1.5, 4,
                            -1.0);
}

// Joins the parts in argument order, which matters because the groups are compared as a sequence.
Expected Concat(std::initializer_list<Expected> parts) {
    Expected all;
    for (const Expected& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// 0 DIMENSION up to 3 style; the entity is the first of a fresh writer (handle 30).
Expected Head(double x10, double y10, double z10, double x11, double y11, int type,
              int angleCode, const std::string& text) {
    // Groups 11 to 31 are the text point; 10 to 30 are the record's definition point, except for
    // the two-line angular kind. The angle group is 42 for the angular kinds and 53 for the
    // others, hence the parameter. Handle 30 fits just the first entity of a writer, so Head
    // cannot describe a second one in the same capture.
    return {G(0, "DIMENSION"), G(5, "30"), G(100, "AcDbEntity"), G(8, "标注"), G(62, "3"),
            G(370, "-1"), G(48, "1.0"), G(6, "BYLAYER"), G(100, "AcDbDimension"),
            R(10, x10), R(20, y10), R(30, z10), R(11, x11), R(21, y11), G(31, "0.0"),
            G(70, std::to_string(type)), G(71, "8"), G(72, "1"), R(41, 1.0), R(angleCode, 0.0),
            G(1, text), G(3, "Dim50u")};
}

// Extended data after the entity's own groups: each 1070 names a dimension variable by its group
// code and the 1040 after it gives the value, 144 for the linear factor and 40 for the overall
// scale. The angular expectations below do not have this block.
const Expected kOverrides = {G(1001, "ACAD"), G(1000, "DSTYLE"), G(1002, "{"), G(1070, "144"),
                             R(1040, 1.5),    G(1070, "40"),     R(1040, 4.0), G(1002, "}")};

// Each call draws into a fresh capture, which keeps the handle at 30 however many dimensions one
// test checks.
template <typename Dimension>
std::vector<test::Group> Written(const Dimension& dimension) {
    return test::WrittenGroups(
        [&](DL_Dxf& dxf, DL_WriterA& dw) { dimension.Draw(dxf, &dw, kLayer); });
}

TEST(DimensionDraw, LinearWritesOneRotatedDimension) {
    // Code 1 from (0, 0) to (100, 20), offset 10, s 4: g = 2.25 × 4 = 9.
    const LinearDimension d({0, 0}, {100, 20}, 10, Style(), kDimensionLeft, "2×10");
    // The dimension line stands at min x − 10 = −10 and the text 9 further left, at the middle
    // height 10. The record holds the rotation in radians, the file in degrees: 90.0. Type 160 is
    // 128 + 32, where 128 marks a text at a given position.
    test::ExpectGroups(Written(d),
                       Concat({Head(-10, 20, 0, -19, 10, 160, 53, "2×10"),
                               {G(100, "AcDbAlignedDimension"), R(13, 0), R(23, 0), G(33, "0.0"),
                                R(14, 100), R(24, 20), G(34, "0.0"), R(50, 90.0),
                                G(100, "AcDbRotatedDimension")},
                               kOverrides}));
}

TEST(DimensionDraw, NotedDimensionWritesTheDimensionThenItsNote) {
    const NotedDimension d({0, 0}, {100, 0}, 10, Style(), kDimensionBelow, "", "t=16");
    const std::vector<test::Record> entities =
        test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) { d.Draw(dxf, dw, kLayer); });
    // Fatal, because the indexing below needs both entities. The order counts too: the dimension
    // first, then its note.
    ASSERT_EQ(test::EntityTypes(entities), (std::vector<std::string>{"DIMENSION", "TEXT"}));
    EXPECT_EQ(entities[0].Value(8), "标注");
    EXPECT_DOUBLE_EQ(entities[0].Real(20), -10.0);
    // The note: 4 bytes × 1.25 × 4 = 20 wide, its baseline 10 / 0.7 under the line at −10.
    const test::Record& note = entities[1];
    EXPECT_EQ(note.Value(8), "标注");
    EXPECT_EQ(note.Value(1), "t=16");
    EXPECT_NEAR(note.Real(10), 40.0, 1e-9);
    EXPECT_NEAR(note.Real(20), -10.0 - 10.0 / 0.7, 1e-9);
    EXPECT_NEAR(note.Real(40), 10.0, 1e-9);
}

TEST(DimensionDraw, AlignedWritesOneAlignedDimension) {
    // (0, 0) to (100, 0), offset −10, text outside, s 4: k = −2.3 × 4.
    const AlignedDimension d({0, 0}, {100, 0}, -10, Style(), "", true);
    // The negative offset puts the line at y = −10, and the outside text goes 9.2 further the same
    // way, to −19.2. No rotated subclass follows the aligned groups, unlike for a linear
    // dimension.
    test::ExpectGroups(Written(d),
                       Concat({Head(100, -10, 0, 50, -19.2, 161, 53, ""),
                               {G(100, "AcDbAlignedDimension"), R(13, 0), R(23, 0), G(33, "0.0"),
                                R(14, 100), R(24, 0), G(34, "0.0")},
                               kOverrides}));
}

TEST(DimensionDraw, TwoLineAngularWritesTheSecondLineEndFirst) {
    // Right angle at the origin, r 5, s 4: the text 5 + 9 out along 45°.
    const double c = std::sqrt(0.5);
    const AngularDimension d(LineData({0, 0}, {10, 0}), LineData({0, 0}, {0, 10}), 5, Style(),
                             "φ");
    // Group 10 takes the end of the second line, (0, 10), and group 15 its start. The arc point,
    // which the record keeps as its definition point, goes to group 16 instead.
    test::ExpectGroups(Written(d),
                       Concat({Head(0, 10, 0, 14 * c, 14 * c, 162, 42, "φ"),
                               {G(100, "AcDb2LineAngularDimension"), R(13, 0), R(23, 0),
                                G(33, "0.0"), R(14, 10), R(24, 0), G(34, "0.0"), R(15, 0),
                                R(25, 0), G(35, "0.0"), R(16, 5 * c), R(26, 5 * c),
                                G(36, "0.0")}}));
}

TEST(DimensionDraw, ThreePointAngular) {
    const double c = std::sqrt(0.5);
    const AngularDimension3P d({15, 5}, {5, 15}, {5, 5}, 5, Style(), "");
    // For this kind the arc point does go to group 10, and the vertex (5, 5) to group 15.
    // Distances count from the vertex: 5 to the arc, 5 + 9 = 14 to the text.
    test::ExpectGroups(Written(d),
                       Concat({Head(5 + 5 * c, 5 + 5 * c, 0, 5 + 14 * c, 5 + 14 * c, 165, 42, ""),
                               {G(100, "AcDb3PointAngularDimension"), R(13, 15), R(23, 5),
                                G(33, "0.0"), R(14, 5), R(24, 15), G(34, "0.0"), R(15, 5),
                                R(25, 5), G(35, "0.0")}}));
}

TEST(DimensionDraw, DiametricAndRadial) {
    // k s = 2.75 × 4 = 11.
    const DiametricDimension diametric(CircleData({10, 20}, 5), 0, Style());
    // At angle 0 the ends lie at x = 10 ± 5: group 15 gets 15, group 10 the opposite end 5. The
    // text stands over the centre at y = 20 + 11 = 31.
    test::ExpectGroups(Written(diametric),
                       Concat({Head(5, 20, 0, 10, 31, 163, 53, ""),
                               {G(100, "AcDbDiametricDimension"), R(15, 15), R(25, 20),
                                G(35, "0.0"), R(40, 0.0)},
                               kOverrides}));

    const RadialDimension radial(ArcData({0, 0}, 10, 90, 270), Style(), "R=10", true);
    // The middle of 90° to 270° is 180°, hence the arc point (−10, 0) and the text above the
    // middle of the radius, (−5, 11). The text "R=10" does not reach group 1, which stays empty.
    test::ExpectGroups(Written(radial),
                       Concat({Head(0, 0, 0, -5, 11, 164, 53, ""),
                               {G(100, "AcDbRadialDimension"), R(15, -10), R(25, 0),
                                G(35, "0.0"), R(40, 0.0)},
                               kOverrides}));

    const RadialDimension free(CircleData({3, 4}, 10), 0, Style(), "", false);
    // With a free text the 128 is missing from the type, 164 − 128 = 36, and the text point stays
    // at (0, 0).
    test::ExpectGroups(Written(free),
                       Concat({Head(3, 4, 0, 0, 0, 36, 53, ""),
                               {G(100, "AcDbRadialDimension"), R(15, 13), R(25, 4),
                                G(35, "0.0"), R(40, 0.0)},
                               kOverrides}));
}

TEST(DimensionDraw, DegenerateDimensionsWriteNothingAndSaySo) {
    struct Case {
        const char* name;
        std::function<void(DL_Dxf&, DL_WriterA&)> draw;
    };
    // Both objects can be constructed; it is Draw that declines to write them. The lambdas below
    // hold them by reference, so they have to outlive the table.
    const AlignedDimension coincident({5, 5}, {5, 5}, 10, Style(), "", true);
    const AngularDimension parallel(LineData({0, 0}, {10, 0}), LineData({0, 5}, {10, 5}), 5,
                                    Style(), "");
    const Case cases[] = {
        {"aligned, coincident points",
         [&](DL_Dxf& dxf, DL_WriterA& dw) { coincident.Draw(dxf, &dw, kLayer); }},
        {"angular, parallel lines",
         [&](DL_Dxf& dxf, DL_WriterA& dw) { parallel.Draw(dxf, &dw, kLayer); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the message of one case cannot satisfy the check of
        // the next.
        test::CaptureStream err(std::cerr);
        EXPECT_TRUE(test::WrittenGroups(c.draw).empty());
        EXPECT_NE(err.Text().find("not written"), std::string::npos) << err.Text();
    }
}

TEST(DimensionDraw, ChainWritesItsDimensionsInOrder) {
    std::vector<LinearDimension> row;
    const double xs[] = {0, 1000, 2000, 3000, 3500};
    for (int i = 0; i < 4; ++i) {
        row.emplace_back(DL_PointData(xs[i], 0), DL_PointData(xs[i + 1], 0), 500, Style(), 0, "");
    }
    const std::vector<LinearDimension> chain = BuildDimensionChain(row, false, false);
    const std::vector<test::Group> groups = test::WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) {
        for (const LinearDimension& d : chain) d.Draw(dxf, &dw, kLayer);
    });
    std::vector<std::string> texts;
    std::vector<double> firstX;
    for (size_t i = 0; i < groups.size(); ++i) {
        // A linear dimension writes one group 1, even for an empty text, and one group 13, so both
        // lists get one entry per dimension, in the order drawn.
        if (groups[i].code == 1) texts.push_back(groups[i].value);
        if (groups[i].code == 13) firstX.push_back(std::stod(groups[i].value));
    }
    // Lengths × 1.5: the run text reads 3×1500, the lone last dimension shows its value.
    EXPECT_EQ(texts, (std::vector<std::string>{"3\xA1\xC1" "1500", ""}));
    // The merged dimension keeps the first point of its first member; the remaining one starts
    // where the run ends, at 3000.
    EXPECT_EQ(firstX, (std::vector<double>{0, 3000}));
}

}  // namespace
}  // namespace bridge
