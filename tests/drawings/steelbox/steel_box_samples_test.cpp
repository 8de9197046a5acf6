// The steel box self-check report and its sample entities, written into a real drawing with the
// fixture configuration (Dim100 at scale 17, Dim50 at 13, text height 2.75, width factor 0.7).
// Console texts are compared as the GBK bytes written to std::cout. Expected values are worked
// out by hand from the construction rules (the arc and label positions with a short Python
// computation), never taken from the output.
#include "drawings/steelbox/steel_box_samples.h"

#include "drawing/configuration.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/fixture_configuration.h"
#include "support/stdout_capture.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

#include <dl_dxf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace bridge {
namespace {

using test::Record;

struct SampleRun {
    std::vector<std::string> console;  // the lines printed, GBK
    std::vector<Record> entities;      // the ENTITIES section in order
};

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

SampleRun RunIntoDrawing() {
    SampleRun run;
    test::RunInTempDir([&run](const std::filesystem::path&) {
        test::StdoutCapture out;
        const auto file = test::WriteTestDrawing("samples.dxf", RunSelfCheckAndSamples);
        run.console = SplitLines(out.Text());
        run.entities = test::ReadDxf(file).Entities();
    });
    return run;
}

class SteelBoxSamplesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::InstallFixtureConfiguration();
        run_ = new SampleRun(RunIntoDrawing());
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    const std::vector<std::string>& Console() const { return run_->console; }
    const std::vector<Record>& Entities() const { return run_->entities; }

    static SampleRun* run_;
};

SampleRun* SteelBoxSamplesTest::run_ = nullptr;

// ---- console ----

// How one expected console line is compared.
enum class Match {
    kExact,    // byte for byte
    kNumbers,  // same text around the numbers, each number within 1e-4
};

struct ExpectedLine {
    std::string text;
    Match match = Match::kExact;
};

// The line's text with every number replaced by '#', and the numbers in order.
struct SplitNumbers {
    std::string skeleton;
    std::vector<double> numbers;
};

SplitNumbers Split(const std::string& line) {
    static const std::regex number(R"(-?\d+(\.\d+)?(e[+-]\d+)?)");
    SplitNumbers result;
    std::string::const_iterator from = line.begin();
    for (std::sregex_iterator it(line.begin(), line.end(), number), end; it != end; ++it) {
        result.skeleton.append(from, (*it)[0].first);
        result.skeleton += '#';
        result.numbers.push_back(std::stod(it->str()));
        from = (*it)[0].second;
    }
    result.skeleton.append(from, line.end());
    return result;
}

void ExpectLine(const std::string& actual, const ExpectedLine& expected, size_t index) {
    if (expected.match == Match::kExact) {
        EXPECT_EQ(actual, expected.text) << "console line " << index + 1;
        return;
    }
    const SplitNumbers a = Split(actual);
    const SplitNumbers e = Split(expected.text);
    EXPECT_EQ(a.skeleton, e.skeleton) << "console line " << index + 1 << ": " << actual;
    if (a.numbers.size() != e.numbers.size()) return;
    for (size_t i = 0; i < e.numbers.size(); ++i) {
        EXPECT_NEAR(a.numbers[i], e.numbers[i], 1e-4) << "console line " << index + 1 << ": " << actual;
    }
}

// Rotating the line by 45° and back, and offsetting it and back, leaves rounding noise of the
// order of 1e-14 in coordinates that are 0 in exact arithmetic; those lines compare numerically.
ExpectedLine Noisy(const std::string& text) { return {text, Match::kNumbers}; }

std::vector<ExpectedLine> ExpectedConsole() {
    return {
        {"直线段的中点为：X=50, Y=50"},
        {"修改前直线段的起点为：X=0, Y=0"},
        {"修改前直线段的终点为：X=100, Y=100"},
        {"修改后直线段的起点为：X=100, Y=100"},
        {"修改后直线段的终点为：X=0, Y=0"},
        {"直线段形成的绝对角度（以弧度值计）为：0.785398"},
        {"直线段形成的实际角度（以弧度值计）为：0.785398"},
        // Turned about its midpoint (50, 50) to vertical: the ends 70.7107 below and above it.
        Noisy("旋转后直线段的起点为：X=50, Y=-20.7107"),
        Noisy("旋转后直线段的终点为：X=50, Y=120.711"),
        Noisy("直线段的单位方向向量：X=0.707107, Y=0.707107"),
        Noisy("直线段的单位法向向量：X=-0.707107, Y=0.707107"),
        Noisy("重置后直线段的起点为：X=0, Y=0"),
        Noisy("重置后直线段的终点为：X=100, Y=100"),
        // 100 along the left normal (−0.707107, 0.707107).
        Noisy("偏移后直线段的起点为：X=-70.7107, Y=70.7107"),
        Noisy("偏移后直线段的终点为：X=29.2893, Y=170.711"),
        Noisy("往回偏移后直线段的起点为：X=0, Y=0"),
        Noisy("往回偏移后直线段的终点为：X=100, Y=100"),
        Noisy("直线段平移后的起点为：X=-100, Y=0"),
        Noisy("直线段平移后的终点为：X=0, Y=100"),
        Noisy("直线段的信息为：Pt1:X=-100, Y=0 ; Pt2:X=0, Y=100"),
        {"圆移动前的信息："},
        {"圆心坐标为:X=0, Y=0,圆的半径为:500"},
        {"圆移动后的信息："},
        {"圆心坐标为:X=200, Y=200,圆的半径为:500"},
        {"圆移动后进行缩放后的信息："},
        {"圆心坐标为:X=200, Y=200,圆的半径为:1000"},
        // r = 1000: π r², 2π r, π r⁴ / 4.
        {"圆的面积为：3.14159e+06"},
        {"圆的周长为：6283.19"},
        {"圆的惯性矩为：7.85398e+11"},
        {"以下是测试代码..."},
        // The straight segment (0, 0)–(−100, 100): chord 100√2, no arc.
        {"弓形的弦长=141.421"},
        {"弓形的圆心角=0"},
        {"弓形的半径R=0"},
        {"弓形的弧长=141.421"},
        {"弓形的周长=282.843"},
        {"弓形的高度h=0"},
        {"扇形的面积=0"},
        {"弓形的面积=0"},
        {"弓形的圆心点=X=-50, Y=50"},
        {"弓形的圆弧中心点=X=-50,Y=50 ;Bugle=0"},
        {"point1 的信息是:X=0, Y=0"},
        {"point2 的信息是:X=1, Y=0"},
        {"point3 的信息是:X=0, Y=0"},
        {"point3 进行自加后的信息是:X=100, Y=200"},
        {"point3 进行自减后的信息是:X=-100, Y=-100"},
        {"point3 进行自乘后的信息是:X=-500, Y=-500"},
        {"point3 进行自除后的信息是:X=-100, Y=-100"},
        {"point3 将point2进行赋值后的信息是:X=1, Y=0"},
        {"DL_VertexData vpt4 的信息：X=220,Y=220 ;Bugle=0"},
        {"DL_VertexData vpt4 的信息：X=200,Y=200 ;Bugle=2"},
        // −(2 × ((10, 10) − (200, 200))), then −((380, 380) − (220, 220)); the bulge stays.
        {"DL_VertexData vpt1 的信息：X=380,Y=380 ;Bugle=100.1"},
        {"DL_VertexData vpt1 的信息：X=-160,Y=-160 ;Bugle=100.1"},
        // The square with fillets of radius 2000: each corner gives the tangent point on its
        // incoming leg, carrying tan(90°/4), then the one on its outgoing leg.
        {"打印新生成的Vertex:"},
        {"X=0,Y=2000 ;Bugle=0.414214"},
        {"X=2000,Y=0 ;Bugle=0"},
        {"X=8000,Y=0 ;Bugle=0.414214"},
        {"X=10000,Y=2000 ;Bugle=0"},
        {"X=10000,Y=8000 ;Bugle=0.414214"},
        {"X=8000,Y=10000 ;Bugle=0"},
        {"X=2000,Y=10000 ;Bugle=0.414214"},
        {"X=0,Y=8000 ;Bugle=0"},
        // 1000 inwards: the fillets become radius 1000 about the same centres, same bulge.
        {"打印偏移后的Vertex:"},
        {"X=1000,Y=2000 ;Bugle=0.414214"},
        {"X=2000,Y=1000 ;Bugle=0"},
        {"X=8000,Y=1000 ;Bugle=0.414214"},
        {"X=9000,Y=2000 ;Bugle=0"},
        {"X=9000,Y=8000 ;Bugle=0.414214"},
        {"X=8000,Y=9000 ;Bugle=0"},
        {"X=2000,Y=9000 ;Bugle=0.414214"},
        {"X=1000,Y=8000 ;Bugle=0"},
        {"测试"},
        // Chord 1000, θ = −45°: R = 500 / sin(−22.5°), centre 500 / tan(22.5°) below the chord.
        {"圆中心为：X=500, Y=-1207.11"},
        {"半径为：1306.56"},
        {"起始角度为：67.5"},
        {"终止角度为：112.5"},
        {"Radius is -1306.56"},
        {"Center is X=500, Y=-1207.11"},
        {"Radius is -1306.56"},
        {"Center is X=500, Y=-207.107"},
    };
}

TEST_F(SteelBoxSamplesTest, ConsoleShowsTheReportAndTheInterleavedLinesInOrder) {
    const std::vector<ExpectedLine> expected = ExpectedConsole();
    ASSERT_EQ(Console().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) ExpectLine(Console()[i], expected[i], i);
}

// ---- entities ----

struct ExpectedEntity {
    const char* type;
    const char* layer;
};

TEST_F(SteelBoxSamplesTest, SamplesAreWrittenInOrderOnTheirLayers) {
    const std::vector<ExpectedEntity> expected = {
        {"TEXT", "文字"}, {"LINE", "文字"}, {"LINE", "标注"},  // 1 length label
        {"HATCH", "钢束"},                                      // 2 brick hatch
        {"LWPOLYLINE", "标注"}, {"TEXT", "文字"}, {"TEXT", "文字"}, {"TEXT", "文字"},  // 3 at 90°
        {"LWPOLYLINE", "标注"}, {"TEXT", "文字"}, {"TEXT", "文字"}, {"TEXT", "文字"},  //   160°
        {"LWPOLYLINE", "标注"}, {"TEXT", "文字"}, {"TEXT", "文字"}, {"TEXT", "文字"},  //   210°
        {"LWPOLYLINE", "标注"}, {"TEXT", "文字"}, {"TEXT", "文字"}, {"TEXT", "文字"},  //   270°
        {"TEXT", "标注"}, {"LINE", "标注"},                     // 4 station label
        {"LWPOLYLINE", "标注"},                                 // 5 region
        {"CIRCLE", "钢束"}, {"DIMENSION", "标注"},              // 6 diametric
        {"CIRCLE", "钢束"}, {"DIMENSION", "标注"},              // 7 radial on a circle
        {"ARC", "钢束"}, {"DIMENSION", "标注"},                 // 8 radial on an arc
        {"LINE", "钢束"}, {"LINE", "钢束"}, {"DIMENSION", "标注"},  // 9 angular
        {"LINE", "钢束"}, {"LINE", "钢束"}, {"DIMENSION", "标注"},  // 10 three-point angular
        {"LWPOLYLINE", "标注"}, {"TEXT", "标注"}, {"TEXT", "标注"}, {"TEXT", "标注"},  // 11
    };
    ASSERT_EQ(Entities().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Entities()[i].type, expected[i].type) << "entity " << i;
        EXPECT_EQ(Entities()[i].Value(8), expected[i].layer) << "entity " << i;
    }
}

void ExpectPoint(const Record& entity, int xCode, double x, double y, const std::string& what) {
    EXPECT_NEAR(entity.Real(xCode), x, 1e-6) << what;
    EXPECT_NEAR(entity.Real(xCode + 10), y, 1e-6) << what;
}

struct Vertex {
    double x = 0.0;
    double y = 0.0;
    double bulge = 0.0;
};

// The vertices of an LWPOLYLINE in order; a vertex without group 42 has bulge 0.
std::vector<Vertex> Vertices(const Record& polyline) {
    std::vector<Vertex> vertices;
    for (const test::Group& group : polyline.groups) {
        if (group.code == 10) vertices.push_back({std::stod(group.value), 0.0, 0.0});
        if (vertices.empty()) continue;
        if (group.code == 20) vertices.back().y = std::stod(group.value);
        if (group.code == 42) vertices.back().bulge = std::stod(group.value);
    }
    return vertices;
}

void ExpectVertices(const Record& polyline, const std::vector<Vertex>& expected, const std::string& what) {
    const std::vector<Vertex> actual = Vertices(polyline);
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << what << " vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << what << " vertex " << i;
        EXPECT_NEAR(actual[i].bulge, expected[i].bulge, 1e-6) << what << " vertex " << i;
    }
}

// The line (0, 0)–(1000, 1000) moved to start at (−10000, 0); "G2" at 0.3 along it (P =
// (−9700, 300)), across the line on its right: it reads along −N (315°), starting
// 0.1 × h × s = 4.675 along −N and D from P, and the leader runs from P along the text for
// 4.675 + w, w = 2 × 2.75 × 5/7 × 0.7 × 17 = 46.75.
TEST_F(SteelBoxSamplesTest, LengthLabelStandsAcrossTheMovedLine) {
    const Record& text = Entities()[0];
    EXPECT_EQ(text.Value(1), "G2");
    ExpectPoint(text, 10, -9693.388551595905, 300.0, "text");
    EXPECT_NEAR(text.Real(50), 315.0, 1e-9);
    EXPECT_NEAR(text.Real(40), 2.75 * 17, 1e-9);

    const Record& line = Entities()[1];
    ExpectPoint(line, 10, -10000, 0, "line start");
    ExpectPoint(line, 11, -9000, 1000, "line end");

    const Record& leader = Entities()[2];
    ExpectPoint(leader, 10, -9700, 300, "leader start");
    ExpectPoint(leader, 11, -9663.637033777482, 263.6370337774818, "leader end");
}

// The circles of the hatch's loops: centre and radius of every arc edge (edge type 72 = 2).
struct CircleLoop {
    double x, y, radius;
};

std::vector<CircleLoop> CircleEdges(const Record& hatch) {
    std::vector<CircleLoop> loops;
    const std::vector<test::Group>& groups = hatch.groups;
    for (size_t i = 0; i + 3 < groups.size(); ++i) {
        if (groups[i].code != 72 || groups[i].value != "2") continue;
        EXPECT_EQ(groups[i + 1].code, 10);
        EXPECT_EQ(groups[i + 2].code, 20);
        EXPECT_EQ(groups[i + 3].code, 40);
        loops.push_back({std::stod(groups[i + 1].value), std::stod(groups[i + 2].value),
                         std::stod(groups[i + 3].value)});
    }
    return loops;
}

TEST_F(SteelBoxSamplesTest, BrickHatchHasTheLargeCircleThenTheThreeSmallOnes) {
    const Record& hatch = Entities()[3];
    EXPECT_EQ(hatch.Value(2), "BRICK");
    EXPECT_EQ(hatch.Int(70), 0);  // a pattern, not solid
    EXPECT_NEAR(hatch.Real(41), 50.0, 1e-9);
    EXPECT_NEAR(hatch.Real(52), 45.0, 1e-9);
    EXPECT_EQ(hatch.Int(91), 4);
    const std::vector<CircleLoop> expected = {
        {-50000, -50000, 2000}, {-50000, -50000, 200}, {-49600, -50000, 200}, {-50400, -50000, 200}};
    const std::vector<CircleLoop> actual = CircleEdges(hatch);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "loop " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "loop " << i;
        EXPECT_NEAR(actual[i].radius, expected[i].radius, 1e-9) << "loop " << i;
    }
}

// Leaders 15 × 100 long from (−5000, −5000); landings 1.2 × the width of "上层文字"
// (8 × 2.75 × 5/7 × 0.7 × 100 = 1100), towards the side of the computed cosine: right at 90°
// (cos ≈ +6e-17), left at 160°, 210° and 270° (cos ≈ −1.8e-16).
TEST_F(SteelBoxSamplesTest, LeaderLabelsLandOnTheSideOfTheirAngle) {
    struct Case {
        const char* bubble;
        Vertex knee, landingEnd;
        double upperX, upperY;  // the upper text, centred on the landing 0.5 × s above it
    };
    const Case cases[] = {
        {"90", {-5000.0, -3500.0}, {-3680.0, -3500.0}, -4890.0, -3450.0},
        {"160", {-6409.538931178862, -4486.969785011497}, {-7729.538931178862, -4486.969785011497},
         -7619.538931178862, -4436.969785011497},
        {"210", {-6299.038105676658, -5750.0}, {-7619.038105676658, -5750.0}, -7509.038105676658, -5700.0},
        {"270", {-5000.0, -6500.0}, {-6320.0, -6500.0}, -6210.0, -6450.0},
    };
    for (size_t i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        const size_t first = 4 + 4 * i;
        ExpectVertices(Entities()[first], {{-5000, -5000}, c.knee, c.landingEnd}, c.bubble);
        EXPECT_EQ(Entities()[first].Int(70), 0) << c.bubble;  // open
        EXPECT_EQ(Entities()[first + 1].Value(1), "上层文字") << c.bubble;
        ExpectPoint(Entities()[first + 1], 10, c.upperX, c.upperY, c.bubble);
        EXPECT_EQ(Entities()[first + 2].Value(1), "下层文字") << c.bubble;
        EXPECT_EQ(Entities()[first + 3].Value(1), c.bubble);
    }
}

// Metres only: "+" and the metres; underline 8 bytes × 0.5 / 0.7 × 2.75 × 0.7 × 100 long.
TEST_F(SteelBoxSamplesTest, StationLabelShowsOnlyTheMetres) {
    const Record& text = Entities()[20];
    EXPECT_EQ(text.Value(1), "+496.571");
    ExpectPoint(text, 10, 10000, 10050, "text");
    EXPECT_NEAR(text.Real(40), 275.0, 1e-9);
    const Record& underline = Entities()[21];
    ExpectPoint(underline, 10, 10000, 10000, "underline start");
    ExpectPoint(underline, 11, 11100, 10000, "underline end");
}

// The lower arc (centre (500, −1207.107), radius 1306.563, clockwise) meets x = 600 at y =
// 95.624 and x = 100 at y = 36.721; the upper arc 1000 higher. The outline runs back along the
// lower arc (its bulge reversed: tan(22.217° / 4)), across, forward along the upper arc and is
// closed; moved 2000 to the left.
TEST_F(SteelBoxSamplesTest, RegionOutlineRunsBetweenTheArcsAndTheCuts) {
    const Record& region = Entities()[22];
    EXPECT_EQ(region.Int(70) & 1, 1);  // closed
    const double bulge = 0.09724338990377836;
    ExpectVertices(region,
                   {{-1400, 95.62372862219559, bulge},
                    {-1900, 36.72069124946029, 0.0},
                    {-1900, 1036.7206912494603, -bulge},
                    {-1400, 1095.6237286221956, 0.0}},
                   "region");
}

TEST_F(SteelBoxSamplesTest, CircleAndArcCarryTheirDimensions) {
    const Record& diametricCircle = Entities()[23];
    ExpectPoint(diametricCircle, 10, 0, -10000, "diametric circle");
    EXPECT_NEAR(diametricCircle.Real(40), 5000, 1e-9);
    // The diameter at 45°: from B = Q − 5000 (cos 45°, sin 45°) to A = Q + the same.
    const Record& diametric = Entities()[24];
    EXPECT_EQ(diametric.Int(70), 163);
    ExpectPoint(diametric, 10, -3535.533905932738, -13535.533905932738, "diametric B");
    ExpectPoint(diametric, 15, 3535.533905932738, -6464.466094067262, "diametric A");
    EXPECT_EQ(diametric.Value(3), "Dim100");

    // Radial dimensions whose text the CAD program places: type 36, centre and curve point.
    const Record& radialCircle = Entities()[25];
    EXPECT_NEAR(radialCircle.Real(40), 3000, 1e-9);
    const Record& radial = Entities()[26];
    EXPECT_EQ(radial.Int(70), 36);
    ExpectPoint(radial, 10, 0, -20000, "circle centre");
    ExpectPoint(radial, 15, -2819.0778623577253, -21026.060429977006, "circle point at 200°");

    const Record& arc = Entities()[27];
    ExpectPoint(arc, 10, 0, -30000, "arc centre");
    EXPECT_NEAR(arc.Real(40), 5000, 1e-9);
    EXPECT_NEAR(arc.Real(50), 60, 1e-9);
    EXPECT_NEAR(arc.Real(51), 150, 1e-9);
    const Record& arcRadial = Entities()[28];
    EXPECT_EQ(arcRadial.Int(70), 36);
    ExpectPoint(arcRadial, 10, 0, -30000, "arc centre");
    ExpectPoint(arcRadial, 15, -1294.0952255126042, -25170.37086855466, "arc point at 105°");
}

TEST_F(SteelBoxSamplesTest, AngularDimensionsMeasureFromTheirFirstLeg) {
    // From the horizontal line counter-clockwise to the 45° one: the arc point at 22.5°, 2500
    // from the crossing (0, 10000).
    const Record& angular = Entities()[31];
    EXPECT_EQ(angular.Int(70), 162);
    EXPECT_EQ(angular.Value(3), "Dim50");
    ExpectPoint(angular, 16, 2309.698831278217, 10956.708580912724, "two-line arc point");
    ExpectPoint(Entities()[29], 11, 5000, 10000, "first line end");
    ExpectPoint(Entities()[30], 11, 5000, 15000, "second line end");

    // From the 45° leg counter-clockwise to the horizontal one: the 315° outside the corner,
    // its arc point at 45° + 157.5°, 500 from the vertex.
    const Record& threePoint = Entities()[34];
    EXPECT_EQ(threePoint.Int(70), 165);
    ExpectPoint(threePoint, 13, -5000, 15000, "first point");
    ExpectPoint(threePoint, 14, -5000, 10000, "second point");
    ExpectPoint(threePoint, 15, -10000, 10000, "vertex");
    ExpectPoint(threePoint, 10, -10461.939766255644, 9808.658283817455, "three-point arc point");
}

// Plain axes at (−30000, 10000), scale 17: "X=" carries x; the leader leaves at 335°, 255 long,
// and lands to the right, 1.2 × the width of "X=-30000.000" (12 × 23.375) long.
TEST_F(SteelBoxSamplesTest, CoordinateLabelNamesItsBasePoint) {
    ExpectVertices(Entities()[35],
                   {{-30000, 10000}, {-29768.891514305655, 9892.232343256122},
                    {-29432.291514305656, 9892.232343256122}},
                   "coordinate leader");
    EXPECT_EQ(Entities()[36].Value(1), "X=-30000.000");
    EXPECT_EQ(Entities()[37].Value(1), "Y=10000.000");
    EXPECT_FALSE(Entities()[38].Has(1) && !Entities()[38].Value(1).empty());  // empty bubble
}

// ---- whole drawings ----

void ExpectSampleDrawingReadsBack() {
    test::RunInTempDir([](const std::filesystem::path&) {
        test::StdoutCapture out;
        const auto file = test::WriteTestDrawing("samples.dxf", RunSelfCheckAndSamples);
        const test::DxfFile drawing = test::ReadDxf(file);
        test::ExpectOnlyFiniteNumbers(drawing);
        EXPECT_TRUE(drawing.endsWithEof);
        EXPECT_TRUE(test::AuditedWithoutErrors(file));
    });
}

TEST(SteelBoxSamplesDrawingTest, ReadsAndAuditsWithoutErrors) {
    test::InstallFixtureConfiguration();
    ExpectSampleDrawingReadsBack();
}

// Every drawing scale and text height 0: the samples collapse but stay finite and valid.
TEST(SteelBoxSamplesDrawingTest, MissingConfigurationStillGivesAFiniteValidDrawing) {
    test::InstallMissingConfiguration();
    ASSERT_EQ(Globals().dimStyles.Dim100.drawingScale, 0);
    ExpectSampleDrawingReadsBack();
    test::InstallFixtureConfiguration();
}

// Without a writer nothing is written, and the report comes out whole all the same.
TEST(SteelBoxSamplesDrawingTest, NullWriterStillPrintsTheWholeReport) {
    test::InstallFixtureConfiguration();
    const SampleRun withDrawing = RunIntoDrawing();
    test::StdoutCapture out;
    DL_Dxf dxf;
    RunSelfCheckAndSamples(dxf, nullptr);
    EXPECT_EQ(SplitLines(out.Text()), withDrawing.console);
}

}  // namespace
}  // namespace bridge
