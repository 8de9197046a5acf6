#include "samples/draw_test.h"

#include "bridgedraw.h"
#include "members/rebar.h"
#include "platform/files.h"
#include "support/child_process.h"
#include "support/capture_stream.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/file_faults.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

const char kFileName[] = "样图.dxf";
const fs::path kDrawing = fs::path("Drawing") / u8"样图.dxf";

struct RoutineOutput {
    std::string out;
    std::string err;
};

RoutineOutput RunSheet(const std::string& name = kFileName) {
    test::CaptureStream out(std::cout);
    test::CaptureStream err(std::cerr);
    RunDrawTest(name);
    return {out.Text(), err.Text()};
}

// The cell texts of the 10 × 10 grid with the fixture (annotation height 2.75, width factor
// 0.7) at scale 25: "编号" is 4 bytes, 4 × 2.75 × 5/7 × 0.7 × 25 = 137.5 wide; column k is
// centred at 25 × (6k + 3), so a text starts at 6.25 + 150k; row j's bottom is at −100 (j + 1)
// and its text baseline (4 − 2.75) / 2 × 25 = 15.625 above it.
std::string TablePositions() {
    std::ostringstream rows;
    for (int j = 0; j < 10; ++j) {
        for (int k = 0; k < 10; ++k) rows << 6.25 + 150.0 * k << "," << -84.375 - 100.0 * j << " ";
        rows << "\n";
    }
    return rows.str();
}

// The 0.8 point of the 45° arc of radius 500 about (1000, 100) lies at 36°:
// (1000 + 500 cos 36°, 100 + 500 sin 36°) = (1404.508, 393.893), carrying the arc's bulge
// tan(45° / 4) = 0.198912; no line end follows it.
const char kArcVertex[] = "X=1404.51,Y=393.893 ;Bugle=0.198912";
const char kCircle[] = "圆心坐标为:X=3000, Y=2000,圆的半径为:300";

TEST(DrawTest, ReportsTheArcVertexTheCircleAndTheTablePositions) {
    test::RunInTempDir([](const fs::path&) {
        test::InstallFixtureConfiguration();
        const RoutineOutput run = RunSheet();
        EXPECT_EQ(run.out, std::string(kArcVertex) + "\n" + kCircle + "\n" + TablePositions() +
                               "绘图测试...\n");
        EXPECT_EQ(run.err, "");
    });
}

// ---- the entities ----

const std::string kText = "文字";
const std::string kTendon = "钢束";
const std::string kDimension = "标注";

struct Entity {
    std::string type;
    std::string layer;
    std::string text;  // group 1 of a TEXT
};
using Entities = std::vector<Entity>;

Entity Text(const std::string& layer, const std::string& text) { return {"TEXT", layer, text}; }
Entity Line(const std::string& layer) { return {"LINE", layer, ""}; }
Entity Polyline(const std::string& layer) { return {"LWPOLYLINE", layer, ""}; }
Entity Arc(const std::string& layer) { return {"ARC", layer, ""}; }
Entity Circle(const std::string& layer) { return {"CIRCLE", layer, ""}; }
Entity Dimension(const std::string& layer) { return {"DIMENSION", layer, ""}; }

void Append(Entities& sequence, const Entities& more) {
    sequence.insert(sequence.end(), more.begin(), more.end());
}

Entities Repeated(const Entities& group, int times) {
    Entities sequence;
    for (int i = 0; i < times; ++i) Append(sequence, group);
    return sequence;
}

// A rebar callout: leader, count and diameter above, single length below, the number circled;
// lines on the annotation layer 标注, texts on the text layer 文字.
Entities Callout(const std::string& upper, const std::string& lower, const std::string& number) {
    return {Polyline(kDimension), Text(kText, upper), Text(kText, lower), Circle(kDimension),
            Text(kText, number)};
}

// A bar piece with its length in cm: the text, then the piece on the bar layer 钢束.
Entities Piece(const std::string& length) { return {Text(kText, length), Line(kTendon)}; }

// A slope triangle of rise 80 and run 300: the hypotenuse, then each leg's length text (cm,
// in the default number format) and the leg.
Entities SlopeTriangle(const std::string& textLayer, const std::string& lineLayer) {
    return {Line(lineLayer), Text(textLayer, "8"), Line(lineLayer), Text(textLayer, "30"),
            Line(lineLayer)};
}

// Every entity of the sheet in the order written, from the layers the routine hands each
// object and the write order each object documents.
Entities ExpectedSheet() {
    const std::string ribbed = kRibbedBarCode;
    const std::string plain = kPlainBarCode;
    Entities sheet;
    // The text beside the break line, then the break line once: two pieces and the zig-zag.
    Append(sheet, {Text(kDimension, "900"), Line(kTendon), Line(kTendon), Polyline(kDimension)});
    Append(sheet, {Text(kDimension, "测试文字"), Text(kDimension, "新的测试文字"),
                   Text(kDimension, "新的测试文字")});
    // The 600 arc; the 500 arc's length 500 π/4 = 392.7 written × 0.1; the 500 arc.
    Append(sheet, {Arc(kDimension), Text(kDimension, "39.3"), Arc(kTendon)});
    // The line, then its label: 1000 × 0.1 and the line again.
    Append(sheet, {Line(kTendon), Text(kDimension, "100.0"), Line(kTendon)});
    Append(sheet, {Circle(kTendon)});
    // The grid: outline, 9 row and 9 column lines, 100 cell texts.
    Append(sheet, {Polyline(kTendon)});
    Append(sheet, Repeated({Line(kDimension)}, 18));
    Append(sheet, Repeated({Text(kText, "编号")}, 100));
    Append(sheet, {Text(kText, "1000.0"), Line(kTendon)});
    // The filleted 400 square: straight pieces of 200 (20.0 cm), then the quarter arcs of
    // radius 100 (157.08 mm, 15.7 cm).
    Append(sheet, {Polyline(kTendon)});
    Append(sheet, Repeated({Text(kText, "20.0")}, 4));
    Append(sheet, Repeated({Text(kText, "15.7")}, 4));
    // The legged bar, 3100 long, drawn 3000 long with a break: its pieces, the zig-zag and the
    // full length; the callout; the two 100 legs.
    Append(sheet, {Line(kTendon), Line(kTendon), Polyline(kDimension), Text(kText, "310.0")});
    Append(sheet, Callout("44" + ribbed + "25", "330.0", "3"));
    Append(sheet, Repeated(Piece("10.0"), 2));
    // The four slope triangles: texts on 标注, lines on 文字, as handed to them.
    Append(sheet, Repeated(SlopeTriangle(kDimension, kText), 4));
    // Bent bars of pieces 60 and 420: with slope triangles, then with angle dimensions.
    Entities bentBar = Piece("6.0");
    Append(bentBar, Piece("42.0"));
    Append(bentBar, Callout("98" + ribbed + "12", "48.0", "6"));
    Entities withTriangle = bentBar;
    Append(withTriangle, SlopeTriangle(kText, kDimension));
    Entities withAngle = bentBar;
    Append(withAngle, {Dimension(kDimension)});
    Append(sheet, Repeated(withTriangle, 4));
    Append(sheet, Repeated(withAngle, 4));
    // Stirrups 235 × 295 with ends of 100: the callout, the left side and the bottom; the
    // lapped one then its end text, right side and top; the hooked one its right side, top,
    // two hooks, the rounded corner and the hook text.
    const Entities stirrup = [&] {
        Entities common = Callout("539" + plain + "10", "106.0", "7");
        Append(common, Piece("29.5"));
        Append(common, Piece("23.5"));
        return common;
    }();
    Append(sheet, stirrup);
    Append(sheet, {Text(kText, "10"), Line(kTendon), Line(kTendon)});
    Append(sheet, stirrup);
    Append(sheet, Repeated({Line(kTendon)}, 4));
    Append(sheet, {Arc(kTendon), Text(kText, "10")});
    return sheet;
}

class DrawTestSheet : public ::testing::Test {
protected:
    void SetUp() override {
        test::InstallFixtureConfiguration();
        run_ = RunSheet();
        drawing_ = test::ReadDxf(dir_.Path() / kDrawing);
        entities_ = drawing_.Entities();
    }

    // The entities of one type, in order.
    std::vector<test::Record> OfType(const std::string& type) const { return drawing_.Entities(type); }

    test::ScopedTempDir dir_;
    RoutineOutput run_;
    test::DxfFile drawing_;
    std::vector<test::Record> entities_;
};

TEST_F(DrawTestSheet, WritesEveryObjectInStepOrderOnTheLayersHandedToIt) {
    const Entities expected = ExpectedSheet();
    ASSERT_EQ(entities_.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const test::Record& entity = entities_[i];
        EXPECT_EQ(entity.type, expected[i].type) << "entity " << i;
        EXPECT_EQ(entity.Value(8), expected[i].layer) << "entity " << i;
        if (entity.type == "TEXT" && expected[i].type == "TEXT") {
            EXPECT_EQ(entity.Value(1), expected[i].text) << "entity " << i;
        }
    }
}

TEST_F(DrawTestSheet, BreakLineIsWrittenOnceWithTheTextAboveIt) {
    // The break of 40 at 0.4 of (0, 2000)–(1000, 2000) leaves 0–380 and 420–1000.
    const struct {
        double x1, x2;
    } pieces[] = {{0.0, 380.0}, {420.0, 1000.0}};
    size_t found = 0;
    for (const test::Record& line : OfType("LINE")) {
        if (line.Real(20) != 2000.0 || line.Real(21) != 2000.0 || line.Real(10) > 1000.0) continue;
        ASSERT_LT(found, 2u) << "a third line on the break line";
        EXPECT_DOUBLE_EQ(line.Real(10), pieces[found].x1);
        EXPECT_DOUBLE_EQ(line.Real(11), pieces[found].x2);
        ++found;
    }
    EXPECT_EQ(found, 2u);
    const test::Record& zigZag = entities_.at(3);
    ASSERT_EQ(zigZag.Int(90), 4);
    EXPECT_DOUBLE_EQ(zigZag.Real(10, 0), 380.0);
    EXPECT_DOUBLE_EQ(zigZag.Real(10, 3), 420.0);
    const test::Record& label = entities_.at(0);
    EXPECT_GT(label.Real(20), 2000.0);  // on the left of the chord, which runs along +x
}

TEST_F(DrawTestSheet, TextsAreMovedTurnedAndFlipped) {
    // Height 25 × 2.75 = 68.75. "测试文字" is 8 × 68.75 × 5/7 × 0.7 = 275 wide, so the second
    // text starts at (100 + 275, 100 − 1.35 × 68.75) and reads down (270°). Its 12 bytes are
    // 412.5 wide; flipped in place it starts at the far corner of the same box, (375 + 68.75,
    // 7.1875 − 412.5), reading up (270° + 180°).
    const struct {
        double x, y, angle;
    } texts[] = {{100.0, 100.0, 0.0}, {375.0, 7.1875, 270.0}, {443.75, -405.3125, 450.0}};
    for (size_t i = 0; i < 3; ++i) {
        const test::Record& text = entities_.at(4 + i);
        EXPECT_NEAR(text.Real(10), texts[i].x, 1e-9) << i;
        EXPECT_NEAR(text.Real(20), texts[i].y, 1e-9) << i;
        EXPECT_NEAR(text.Real(40), 68.75, 1e-12) << i;
        EXPECT_NEAR(text.Has(50) ? text.Real(50) : 0.0, texts[i].angle, 1e-9) << i;
        EXPECT_EQ(text.Value(7), "标注") << i;
    }
}

TEST_F(DrawTestSheet, ArcsLineCircleAndGridOutlineWhereTheValuesPutThem) {
    const std::vector<test::Record> arcs = OfType("ARC");
    ASSERT_EQ(arcs.size(), 3u);  // the two samples and the stirrup's rounded corner
    const double radii[] = {600.0, 500.0};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(arcs[i].Real(10), 1000.0) << i;
        EXPECT_DOUBLE_EQ(arcs[i].Real(20), 100.0) << i;
        EXPECT_DOUBLE_EQ(arcs[i].Real(40), radii[i]) << i;
        EXPECT_NEAR(arcs[i].Real(50), 0.0, 1e-9) << i;
        EXPECT_NEAR(arcs[i].Real(51), 45.0, 1e-9) << i;
    }
    // The hooked stirrup's corner: Q + (4000, 2000) + (235 − 25, −25), radius 25.
    EXPECT_DOUBLE_EQ(arcs[2].Real(10), 6210.0);
    EXPECT_DOUBLE_EQ(arcs[2].Real(20), 3975.0);
    EXPECT_DOUBLE_EQ(arcs[2].Real(40), 25.0);

    // The sample line and the one its label draws: both (3000, 2000) → (2000, 2000).
    for (size_t index : {10u, 12u}) {
        const test::Record& line = entities_.at(index);
        ASSERT_EQ(line.type, "LINE");
        EXPECT_DOUBLE_EQ(line.Real(10), 3000.0);
        EXPECT_DOUBLE_EQ(line.Real(11), 2000.0);
        EXPECT_DOUBLE_EQ(line.Real(20), 2000.0);
        EXPECT_DOUBLE_EQ(line.Real(21), 2000.0);
    }

    const std::vector<test::Record> circles = OfType("CIRCLE");
    ASSERT_FALSE(circles.empty());
    EXPECT_DOUBLE_EQ(circles[0].Real(10), 3000.0);
    EXPECT_DOUBLE_EQ(circles[0].Real(20), 2000.0);
    EXPECT_DOUBLE_EQ(circles[0].Real(40), 300.0);

    // The grid of 10 × 6.0 by 10 × 4.0 at 1:25 hangs from O: 1500 wide, 1000 deep.
    const test::Record& outline = entities_.at(14);
    ASSERT_EQ(outline.type, "LWPOLYLINE");
    EXPECT_EQ(outline.Int(70) & 1, 1);
    ASSERT_EQ(outline.Int(90), 4);
    const double corners[4][2] = {{0, 0}, {1500, 0}, {1500, -1000}, {0, -1000}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(outline.Real(10, i), corners[i][0], 1e-9) << i;
        EXPECT_NEAR(outline.Real(20, i), corners[i][1], 1e-9) << i;
    }
}

TEST_F(DrawTestSheet, FilletedSquareHasATangentPointPairAtEveryCorner) {
    // The outline after the grid (1 + 18 + 100 entities) and the value label (2).
    const test::Record& square = entities_.at(14 + 119 + 2);
    ASSERT_EQ(square.type, "LWPOLYLINE");
    EXPECT_EQ(square.Value(8), "钢束");
    EXPECT_EQ(square.Int(70) & 1, 1);
    // Each corner of the counter-clockwise 400 square becomes its two tangent points, 100
    // from it along the incoming and the outgoing side; the first of each pair carries the
    // quarter-turn fillet's bulge tan(90° / 4).
    const double fillet = std::tan(M_PI / 8.0);
    const struct {
        double x, y, bulge;
    } vertices[] = {{-2000, -1900, fillet}, {-1900, -2000, 0}, {-1700, -2000, fillet},
                    {-1600, -1900, 0},      {-1600, -1700, fillet}, {-1700, -1600, 0},
                    {-1900, -1600, fillet}, {-2000, -1700, 0}};
    ASSERT_EQ(square.Int(90), 8);
    std::vector<double> bulges;
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(square.Real(10, i), vertices[i].x, 1e-9) << i;
        EXPECT_NEAR(square.Real(20, i), vertices[i].y, 1e-9) << i;
        if (vertices[i].bulge != 0.0) bulges.push_back(vertices[i].bulge);
    }
    ASSERT_EQ(square.Count(42), bulges.size());
    for (size_t i = 0; i < bulges.size(); ++i) EXPECT_NEAR(square.Real(42, i), bulges[i], 1e-12) << i;
}

TEST_F(DrawTestSheet, IsAFiniteFramedDrawingThatEzdxfAudits) {
    EXPECT_EQ(run_.err, "");
    EXPECT_TRUE(drawing_.endsWithEof);
    test::ExpectOnlyFiniteNumbers(drawing_);
    EXPECT_EQ(drawing_.HeaderVariable("$ACADVER").Value(1), "AC1015");
    EXPECT_EQ(drawing_.HeaderVariable("$DWGCODEPAGE").Value(3), "ANSI_936");
    ASSERT_FALSE(entities_.empty());
    EXPECT_EQ(entities_.front().Value(5), "4A");  // the first handle after the frame
    EXPECT_TRUE(test::AuditedWithoutErrors(dir_.Path() / kDrawing));
}

// Without a configuration every height is 0: the texts collapse, but nothing may become a
// non-finite number and the sheet keeps all its entities.
TEST(DrawTest, WithoutAConfigurationTheSheetStaysFinite) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallMissingConfiguration();
        const RoutineOutput run = RunSheet();
        test::InstallFixtureConfiguration();
        EXPECT_EQ(run.out.find("数据文件读取失败..."), 0u) << run.out;
        EXPECT_NE(run.out.find("绘图测试..."), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
        const test::DxfFile drawing = test::ReadDxf(dir / kDrawing);
        EXPECT_TRUE(drawing.endsWithEof);
        test::ExpectOnlyFiniteNumbers(drawing);
        EXPECT_EQ(drawing.Entities().size(), ExpectedSheet().size());
        EXPECT_TRUE(test::AuditedWithoutErrors(dir / kDrawing));
    });
}

TEST(DrawTest, ADrawingThatFailsIsNotReportedAsDone) {
    // A refused name: no file, nothing built, nothing reported but the refusal.
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        const RoutineOutput run = RunSheet("../escape.dxf");
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("../escape.dxf"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.dxf"));
        EXPECT_FALSE(fs::exists(dir / "Drawing" / "escape.dxf"));
    });
    // A file that cannot be written whole: the values are reported, the completion is not.
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        const test::ChildOutput run = test::RunInChild([] {
            test::LimitFileSize(0);  // every write fails
            RunDrawTest(kFileName);
        });
        EXPECT_FALSE(fs::exists(dir / kDrawing));
        EXPECT_EQ(run.out.find(kArcVertex), 0u) << run.out;
        EXPECT_EQ(run.out.find("绘图测试"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find("写入失败"), std::string::npos) << run.err;
    });
}

TEST(DrawTest, ExportedRoutineReportsThroughTheConsoleLayer) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        const test::ChildOutput child = test::RunInChild([] { DrawTest(kFileName); });
        ASSERT_TRUE(child.exitedCleanly) << child.err;
        const std::string expected = std::string(kArcVertex) + "\n" + u8"圆心坐标为:X=3000, Y=2000,圆的半径为:300" +
                                     "\n" + TablePositions() + u8"绘图测试...\n";
        EXPECT_EQ(child.out, expected);
        EXPECT_EQ(child.err, "");
        const test::DxfFile drawing = test::ReadDxf(dir / kDrawing);
        EXPECT_TRUE(drawing.endsWithEof);
        EXPECT_EQ(drawing.Entities().size(), ExpectedSheet().size());
    });
}

}  // namespace
}  // namespace bridge
