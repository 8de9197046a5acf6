#include "drawings/arch/arch_axis.h"

#include "drawing/configuration.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "annotation/text_dxf_capture.h"
#include "support/capture_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bridge {
namespace {

// The worked arch of the review: L 6000, f 1200, m 2.24, d 120 cm (calculation values), step
// 500 cm, crown drawn at (−20000, −800). The fixture configuration's section scale is 13.
class ArchAxisSheet : public ::testing::Test {
protected:
    void SetUp() override { test::InstallFixtureConfiguration(); }

    ArchAxis Build(double step = 500) const {
        const ArchAxisParams params(kCalculationValues, 6000, 1200, 2.24, 120, 0, step, 0, 0);
        const TextStyles& s = Globals().styles;
        return ArchAxis(params, DL_PointData(-20000, -800, 0), Globals().dimStyles.Dim50u,
                        {s.title, s.subtitle, s.annotation, s.table});
    }

    test::ScopedTempDir dir_;  // the constructor saves its workbook under the current directory
};

void ExpectVertices(const std::vector<DL_VertexData>& actual,
                    const std::vector<std::pair<double, double>>& expected, double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].first, tolerance) << "vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].second, tolerance) << "vertex " << i;
        EXPECT_EQ(actual[i].bulge, 0.0) << "vertex " << i;
    }
}

TEST_F(ArchAxisSheet, AxisAndRibOutline) {
    const ArchAxis arch = Build();
    // P + 10·(−x, −y) of the catenary sections.
    ExpectVertices(arch.Axis().GetVertices(),
                   {{-50000, -12800}, {-45000, -8713.405936}, {-40000, -5652.887642},
                    {-35000, -3439.924576}, {-30000, -1945.434232}, {-25000, -1082.242742},
                    {-20000, -800}},
                   1e-6);
    EXPECT_FALSE(arch.Axis().IsClosed());

    // The intrados from its springing to the crown, up across the crown, back along the
    // extrados: inner vertices where the offset chords of neighbouring sections cross.
    ExpectVertices(arch.Outline().GetVertices(),
                   {{-49590.290333, -13238.335475}, {-44651.923271, -9203.825056},
                    {-39720.737295, -6185.428077},  {-34791.840966, -4003.934970},
                    {-29862.559708, -2530.582323},  {-24931.832393, -1679.349950},
                    {-20000, -1400},                {-20000, -200},
                    {-25068.167607, -485.135533},   {-30137.440292, -1360.286142},
                    {-35208.159034, -2875.914181},  {-40279.262705, -5120.347207},
                    {-45348.076729, -8222.986817},  {-50409.709667, -12361.664525}},
                   1e-5);
    EXPECT_TRUE(arch.Outline().IsClosed());
}

TEST_F(ArchAxisSheet, DimensionsOfTheHalfArchAndOfSectionK) {
    const ArchAxis arch = Build();
    ASSERT_EQ(arch.DimensionedSection(), 3);
    const std::vector<AlignedDimension>& dims = arch.AlignedDimensions();
    ASSERT_EQ(dims.size(), 6u);
    // Drawing units: ten times the net half span and rise, and the section-3 ordinates.
    const struct {
        double length;
        const char* text;
    } expected[] = {{29590.2903325, ""},       {11838.3354747, ""},
                    {15000, "X3"},             {2000.75613028, "Yt3"},
                    {2639.92457551, "Y3"},     {3279.09302074, "Yb3"}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(dims[i].IsValid()) << i;
        EXPECT_NEAR(dims[i].Length(), expected[i].length, 1e-6) << i;
        EXPECT_EQ(dims[i].DimensionRecord().text, expected[i].text) << i;
        EXPECT_EQ(dims[i].DimensionRecord().style, "Dim50u") << i;
    }
    // Offsets in drawing scales: −5, 5, −5, 6, 12, 18 (scale 13).
    const double offsets[] = {-65, 65, -65, 78, 156, 234};
    for (size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(dims[i].Offset(), offsets[i]) << i;

    ASSERT_EQ(arch.AngularDimensions().size(), 1u);
    const DimensionData& angle = arch.AngularDimensions()[0].DimensionRecord();
    EXPECT_EQ(angle.text, "\xA6\xD5" "3");  // φ3
    EXPECT_EQ(angle.style, "Dim50");
    EXPECT_FALSE(arch.AngularDimensions()[0].IsParallel());
}

void ExpectPoint(const DL_PointData& actual, double x, double y, const std::string& what) {
    EXPECT_NEAR(actual.x, x, 1e-6) << what;
    EXPECT_NEAR(actual.y, y, 1e-6) << what;
}

// Where each dimension is measured, worked out by hand (P = (−20000, −800), drawing units =
// 10 × cm): B is the intrados springing; section 3 has Yt 200.07561302752, y 263.99245755076
// and Yb 327.90930207400 cm at x 1500.
TEST_F(ArchAxisSheet, DimensionPointsAndTextSides) {
    const ArchAxis arch = Build();
    const double bx = -49590.2903325, by = -13238.3354747;
    const double yt = -800 - 2000.7561302752, y = -800 - 2639.9245755076,
                 yb = -800 - 3279.0930207400;
    const struct {
        double x1, y1, x2, y2;
    } expected[] = {
        {bx, by, -20000, by},        // half net span, along the springing level
        {-20000, by, -20000, -1400}, // net rise, up to the crown intrados
        {-35000, yb, -20000, yb},    // X3 at the level of Yb3
        {-35000, yt, -35000, -800},  // Yt3, Y3, Yb3 from the crown level
        {-35000, y, -35000, -800},
        {-35000, yb, -35000, -800},
    };
    ASSERT_EQ(arch.AlignedDimensions().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const DimAlignedData& points = arch.AlignedDimensions()[i].AlignedRecord();
        ExpectPoint(points.firstPoint, expected[i].x1, expected[i].y1, "first point " + std::to_string(i));
        ExpectPoint(points.secondPoint, expected[i].x2, expected[i].y2, "second point " + std::to_string(i));
    }
    const bool outside[] = {false, true, false, true, true, true};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(arch.AlignedDimensions()[i].TextOutside(), outside[i]) << i;
}

// View title, coordinate table, notes, centre-line text and origin symbol, placed by hand from
// the springing (−50000, −12800), the crown P and the section scale 13.
TEST_F(ArchAxisSheet, TitleTableNotesCentreLineAndOriginPlacement) {
    const ArchAxis arch = Build();
    // The title starts halfway between springing and crown, 18 scales above the crown.
    ASSERT_EQ(arch.ViewTitles().size(), 1u);
    ExpectPoint(arch.ViewTitles()[0].Title().InsertionPoint(), -35000, -800 + 18 * 13, "view title");
    EXPECT_EQ(arch.ViewTitles()[0].Title().Text(), "1/2拱轴线坐标图");
    EXPECT_TRUE(arch.ViewTitles()[0].ShowsScale());
    // The table's top edge 32 scales below the springing: its title's baseline 4 above that.
    EXPECT_NEAR(arch.CoordinateTable().Title().Title().InsertionPoint().y, -12800 - 32 * 13 + 4 * 13,
                1e-9);

    // Centre line from P − (0, 10·f) up to P, its text on the right (+x) reading upwards:
    // 10/7 × 2.75 × 13 off the line, centred on the middle less 0.1 × h × s. The text is 14
    // bytes, 14 × 2.75 × 0.5 × 13 = 250.25 wide.
    const LineData centre = arch.CentreLineLabel().GetLine();
    ExpectPoint(centre.GetStartPoint(), -20000, -12800, "centre line start");
    ExpectPoint(centre.GetEndPoint(), -20000, -800, "centre line end");
    const TextEntity& centreText = arch.CentreLineLabel().Text();
    EXPECT_EQ(centreText.Text(), "桥 跨 中 心 线");
    ExpectPoint(centreText.InsertionPoint(), -20000 + 10.0 / 7 * 35.75, -6800 + 3.575 - 125.125,
                "centre-line text");
    EXPECT_NEAR(centreText.AngleDegrees(), 90, 1e-9);

    const LayerRecords& layers = Globals().layers;
    const std::vector<test::Record> notes = test::CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { arch.DrawNotes(dxf, dw, layers.text); });
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NEAR(notes[0].Real(10), -50000 + 0.3 * 13 * arch.CoordinateTable().Width(), 1e-9);
    EXPECT_NEAR(notes[0].Real(20), -13216 - 1.2 * 13 * arch.CoordinateTable().GetHeight(), 1e-9);

    // Axes to −x and −y, 1.1 × 10 × L/2 = 33000 and 1.1 × 10 × f = 13200 long; labels 1.5
    // scales beside each tip and the origin's 0.75 scales up and right of the crown.
    const std::vector<test::Record> origin = test::CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { arch.DrawOriginMarks(dxf, dw, layers.dimension, layers.text); });
    ASSERT_EQ(test::EntityTypes(origin), (std::vector<std::string>{"LINE", "LINE", "LINE", "HATCH",
                                                                   "LINE", "HATCH", "TEXT", "TEXT",
                                                                   "TEXT"}));
    const struct {
        size_t entity;
        double x, y;
    } points[] = {{0, -53000, -800}, {1, -20000, -14000}, {6, -53000 + 19.5, -800 + 19.5},
                  {7, -20000 + 19.5, -14000 + 19.5}, {8, -20000 + 9.75, -800 + 9.75}};
    for (const auto& p : points) {
        EXPECT_NEAR(origin[p.entity].Real(10), p.x, 1e-9) << p.entity;
        EXPECT_NEAR(origin[p.entity].Real(20), p.y, 1e-9) << p.entity;
    }
    EXPECT_NEAR(origin[0].Real(11), -20000, 1e-9);  // each axis ends at the crown
    EXPECT_NEAR(origin[1].Real(21), -800, 1e-9);
    EXPECT_EQ(origin[6].Value(1), "X");
    EXPECT_EQ(origin[7].Value(1), "Y");
    EXPECT_EQ(origin[8].Value(1), "坐标原点O");
}

TEST_F(ArchAxisSheet, SectionLabelsEndWithTheNormalOfSectionK) {
    const ArchAxis arch = Build();
    const std::vector<LineLengthLabel>& labels = arch.SectionLabels();
    ASSERT_EQ(labels.size(), 8u);  // n + 2
    for (int n = 0; n <= 6; ++n) EXPECT_EQ(labels[n].Text().Text(), std::to_string(n));
    // Each section line is vertical, 8·d = 960 drawing units, centred on its axis vertex.
    const LineData vertical = labels[3].GetLine();
    EXPECT_NEAR(vertical.GetStartPoint().x, -35000, 1e-9);
    EXPECT_NEAR(vertical.GetStartPoint().y, -3439.924576 - 480, 1e-6);
    EXPECT_NEAR(vertical.GetEndPoint().y, -3439.924576 + 480, 1e-6);
    // The last is that line turned by φ3 = 20.16235643470006° about its middle.
    const LineData normal = labels[7].GetLine();
    const double a = 20.16235643470006 * M_PI / 180;
    EXPECT_NEAR(normal.GetStartPoint().x, -35000 + 480 * std::sin(a), 1e-6);
    EXPECT_NEAR(normal.GetStartPoint().y, -3439.924576 - 480 * std::cos(a), 1e-6);
    EXPECT_NEAR(normal.GetEndPoint().x, -35000 - 480 * std::sin(a), 1e-6);
}

TEST_F(ArchAxisSheet, NotesCarryTheArchNumbers) {
    const ArchAxis arch = Build();
    const std::vector<std::string>& notes = arch.NoteLines();
    ASSERT_EQ(notes.size(), 7u);
    EXPECT_EQ(notes[0], "1.本图尺寸以厘米计。");
    EXPECT_EQ(notes[2],
              "3.主拱圈拱轴线为悬链线，拱轴系数m=2.24，计算跨径L=6000.0cm,计算矢高f=1200.0cm，"
              "矢跨比R=1/5.0。");
    // The typed CAD codes stay as they are (δ, ²).
    EXPECT_NE(notes[3].find("\\U+03B4x=\\U+03B4(1-4x\\U+00B2/L\\U+00B2)"), std::string::npos);
}

TEST_F(ArchAxisSheet, ShortCrownIntervalKeepsTheOutlineClosed) {
    // Step 700: sections at 3000, 2300, 1600, 900, 200 and the crown; K = 2.
    const ArchAxis arch = Build(700);
    EXPECT_EQ(arch.Sections().size(), 6u);
    EXPECT_EQ(arch.DimensionedSection(), 2);
    const std::vector<DL_VertexData> outline = arch.Outline().GetVertices();
    ASSERT_GE(outline.size(), 4u);
    EXPECT_TRUE(arch.Outline().IsClosed());
    for (const DL_VertexData& v : outline) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    }
    EXPECT_NEAR(outline[outline.size() / 2 - 1].y, -1400, 1e-9);  // crown intrados
    EXPECT_NEAR(outline[outline.size() / 2].y, -200, 1e-9);       // crown extrados
}

// The intrados is the axis offset by e = 600 to its right, the inside of its right turn. There
// the interval next to the crown collapses at about 35 times its length (1.2 cm: 424.6, 1.8 cm:
// 636.3, from the catenary ordinates), so below about 1.7 cm the offset takes that interval out
// and the section next to the crown loses its intrados vertex, which would otherwise lie beyond
// the crown. The extrados keeps every section, and the outline stays a closed ring that runs up
// the intrados and back down the extrados.
TEST_F(ArchAxisSheet, CrownIntervalBelowTheCollapseLimitLosesItsIntradosVertex) {
    struct Case {
        double step;
        double crownInterval;  // cm
        size_t intradosVertices;
    };
    const Case cases[] = {
        {499.999, 0.006, 7},  // collapses: sections 0 … 5 and the crown
        {499.9, 0.6, 7},
        {499.8, 1.2, 7},
        {499.7, 1.8, 8},  // every section of the 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        test::CaptureStream out(std::cout);
        const ArchAxis arch = Build(c.step);
        EXPECT_EQ(out.Text().find("Can't move!"), std::string::npos);
        ASSERT_EQ(arch.Sections().size(), 8u);
        EXPECT_NEAR(arch.Sections()[6].x, c.crownInterval, 1e-9);
        EXPECT_EQ(arch.Sections().back().x, 0.0);

        const std::vector<DL_VertexData> outline = arch.Outline().GetVertices();
        EXPECT_TRUE(arch.Outline().IsClosed());
        ASSERT_EQ(outline.size(), c.intradosVertices + 8);
        for (const DL_VertexData& v : outline) {
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.bulge));
        }
        // Springings as the squared-off ends put them.
        EXPECT_NEAR(outline.front().x, -49590.2903325, 1e-6);
        EXPECT_NEAR(outline.front().y, -13238.3354747, 1e-6);
        EXPECT_NEAR(outline.back().x, -50409.7096675, 1e-6);
        EXPECT_NEAR(outline.back().y, -12361.6645253, 1e-6);
        const size_t crown = c.intradosVertices - 1;
        EXPECT_NEAR(outline[crown].x, -20000, 1e-9);  // crown intrados
        EXPECT_NEAR(outline[crown].y, -1400, 1e-9);
        EXPECT_NEAR(outline[crown + 1].x, -20000, 1e-9);  // crown extrados
        EXPECT_NEAR(outline[crown + 1].y, -200, 1e-9);
        // Up the intrados towards the crown, none beyond it; back down the extrados.
        for (size_t i = 1; i <= crown; ++i) {
            SCOPED_TRACE(i);
            EXPECT_GT(outline[i].x, outline[i - 1].x);
            EXPECT_GT(outline[i].y, outline[i - 1].y);
            EXPECT_LE(outline[i].x, -20000);
        }
        for (size_t i = crown + 2; i < outline.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_LT(outline[i].x, outline[i - 1].x);
            EXPECT_LT(outline[i].y, outline[i - 1].y);
        }

        const std::vector<test::Record> drawn = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
            arch.DrawOutline(dxf, dw, Globals().layers.tendon);
        });
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].type, "LWPOLYLINE");
        EXPECT_EQ(drawn[0].Int(90), static_cast<int>(outline.size()));
        EXPECT_EQ(drawn[0].Int(70), 1);
    }
}

// The largest arch the parameter check accepts (span, rise and depth of 1e8 cm, 1000 km)
// still draws a sheet of ordinary numbers: every real is finite and far below the 1e238 or so
// from which the DXF writer's 256-byte number buffer overflows.
TEST_F(ArchAxisSheet, LargestAcceptedArchDrawsOrdinaryNumbers) {
    std::istringstream file("mode\n1\nL\n1e8\nf\n1e8\nm\n2.24\nd\n1e8\n-\n0\nstep\n5e6\n"
                            "-\n0\n-\n0\n");
    const ArchParamsReading reading = ReadArchAxisParams(file, "基本数据.tcl");
    ASSERT_TRUE(reading.params.has_value()) << reading.message;
    const TextStyles& s = Globals().styles;
    const ArchAxis arch(*reading.params, DL_PointData(-20000, -800, 0), Globals().dimStyles.Dim50u,
                        {s.title, s.subtitle, s.annotation, s.table});
    const LayerRecords& layers = Globals().layers;
    const std::vector<test::Record> entities = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        arch.DrawCoordinateTable(dxf, dw, layers.text, layers.tendon, layers.dimension,
                                 layers.dimension, layers.tendon);
        arch.DrawDimensions(dxf, dw, layers.dimension);
        arch.DrawAxis(dxf, dw, layers.centreLine);
        arch.DrawOutline(dxf, dw, layers.tendon);
        arch.DrawSectionLabels(dxf, dw, layers.text, layers.dimension);
        arch.DrawOriginMarks(dxf, dw, layers.dimension, layers.text);
        arch.DrawViewTitles(dxf, dw, layers.text, layers.tendon, layers.dimension);
    });
    ASSERT_FALSE(entities.empty());
    for (const test::Record& e : entities) {
        for (const test::Group& g : e.groups) {
            const bool real = (g.code >= 10 && g.code < 60) || (g.code >= 110 && g.code < 150);
            if (!real) continue;
            const double value = std::stod(g.value);
            EXPECT_TRUE(std::isfinite(value) && std::fabs(value) < 1e30)
                << e.type << " group " << g.code << ": " << g.value;
        }
    }
}

// The sheet's entities in write order, as (type, layer): the order of the write steps, each
// element on the layer its role is given.
TEST_F(ArchAxisSheet, WriteStepsEmitInOrderOnTheirLayers) {
    const ArchAxis arch = Build();
    const LayerRecords& layers = Globals().layers;
    const std::vector<test::Record> entities = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        arch.DrawCoordinateTable(dxf, dw, layers.text, layers.tendon, layers.dimension,
                                 layers.dimension, layers.tendon);
        arch.DrawNotes(dxf, dw, layers.text);
        arch.DrawDimensions(dxf, dw, layers.dimension);
        arch.DrawCentreLineLabel(dxf, dw, layers.text, layers.centreLine);
        arch.DrawAxis(dxf, dw, layers.centreLine);
        arch.DrawOutline(dxf, dw, layers.tendon);
        arch.DrawSectionLabels(dxf, dw, layers.text, layers.dimension);
        arch.DrawOriginMarks(dxf, dw, layers.dimension, layers.text);
        arch.DrawViewTitles(dxf, dw, layers.text, layers.tendon, layers.dimension);
    });
    std::vector<std::string> expected;
    auto add = [&](const std::string& type, const std::string& layer, int count = 1) {
        for (int i = 0; i < count; ++i) expected.push_back(type + "@" + layer);
    };
    // Coordinate table: title and its two underlines, the outline, 5 row and 7 column lines,
    // 6 × 8 cells.
    add("TEXT", "文字");
    add("LINE", "钢束");
    add("LINE", "标注");
    add("LWPOLYLINE", "钢束");
    add("LINE", "标注", 12);
    add("TEXT", "文字", 48);
    add("MTEXT", "文字");
    add("DIMENSION", "标注", 7);
    add("TEXT", "文字");  // the centre-line text only
    add("LWPOLYLINE", "中心线");
    add("LWPOLYLINE", "钢束");
    add("TEXT", "文字");  // section 0: its number, no line
    for (int n = 1; n <= 6; ++n) {
        add("TEXT", "文字");
        add("LINE", "标注");
    }
    add("LINE", "标注");  // the normal of section 3
    // The origin symbol, given (标注, 文字) as its (text, line) layers: both axes, each arrow's
    // tail and fill, then the labels X, Y and 坐标原点O.
    add("LINE", "文字", 2);
    for (int arrow = 0; arrow < 2; ++arrow) {
        add("LINE", "文字");
        add("HATCH", "文字");
    }
    add("TEXT", "标注", 3);
    // The view title with its scale text and underlines.
    add("TEXT", "文字", 2);
    add("LINE", "钢束");
    add("LINE", "标注");

    std::vector<std::string> actual;
    for (const test::Record& e : entities) actual.push_back(e.type + "@" + e.Value(8));
    EXPECT_EQ(actual, expected);

    // The table's first column holds the headers, its second the springing section.
    std::vector<std::string> cellTexts;
    for (const test::Record& e : entities) {
        if (e.type == "TEXT") cellTexts.push_back(e.Value(1));
    }
    ASSERT_GT(cellTexts.size(), 49u);
    EXPECT_EQ(cellTexts[0], "1/2主拱圈坐标表");
    const std::vector<std::string> firstTwoColumns = {"截面号", "0",      "X(cm)",  "3000.0",
                                                      "Y(cm)",  "1200.0", "φ(度)",  "43.1",
                                                      "Yt(cm)", "1117.9", "Yb(cm)", "1282.1"};
    for (size_t row = 0; row < 6; ++row) {
        EXPECT_EQ(cellTexts[1 + 8 * row], firstTwoColumns[2 * row]) << row;
        EXPECT_EQ(cellTexts[2 + 8 * row], firstTwoColumns[2 * row + 1]) << row;
    }
}

}  // namespace
}  // namespace bridge
