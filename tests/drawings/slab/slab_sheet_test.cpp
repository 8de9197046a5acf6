// The slab sheet drawn from 板桥数据.ini for slabs spread over the ranges the file accepts, each
// under the fixture configuration (s = 11) and the example's (s = 25): the routine writes it
// whole, no two texts of the written file overlap (boxes read off its DXF groups), no two parts
// of the sheet (the elevation, the section, each bar sketch, each table, the notes) overlap, the
// schedule is the slab's as worked out below from its numbers alone, and ezdxf reads and
// audits the file without errors.
#include "annotation/text_dxf_capture.h"
#include "drawing/configuration.h"
#include "drawing/parameter_file.h"
#include "drawings/slab/draw_slab_bridge.h"
#include "drawings/slab/slab_bridge.h"
#include "drawings/slab/slab_parameters.h"
#include "members/rebar.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "support/capture_stream.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/fixture_configuration.h"
#include "support/sheet_check.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

// ---- the slab's numbers, as the file gives them or as the fixed slab has them ----

struct Bar {
    int diameter;
    std::string grade;
    // Outer diameter: the ribbed table's for HRB400, the nominal one for HPB300.
    double Outer() const {
        static const std::map<int, double> ribbed = {{6, 7.0},   {8, 9.3},   {10, 11.6}, {12, 13.9},
                                                     {14, 16.2}, {16, 18.4}, {18, 20.5}, {20, 22.7},
                                                     {22, 25.1}, {25, 28.4}, {28, 31.6}, {32, 35.8}};
        return grade == "HRB400" ? ribbed.at(diameter) : diameter;
    }
    double r() const { return Outer() / 2; }
};

// The keys of the file in the order the sheet takes them; a case overrides some.
struct Slab {
    double span = 6000, gap = 20, width = 5000, thickness = 350, cantilever = 300, root = 200,
           tip = 120;
    double topCover = 40, bottomCover = 50, sideCover = 50, underCover = 40;
    // Bottom main, top, cantilever bottom, top transverse, U, cantilever transverse, stirrup.
    Bar bars[7] = {{25, "HRB400"}, {10, "HPB300"}, {8, "HPB300"}, {12, "HRB400"},
                   {12, "HRB400"}, {12, "HRB400"}, {10, "HPB300"}};
    double topSpacing = 100, bottomSpacing = 100, cantileverSpacing = 100, remainder = 60,
           endCover = 30, cantileverEndCover = 30, firstTransverse = 50;
    std::string stirrups;    // given, or empty: derived
    std::string transverse;  // given, or empty: derived

    double Length() const { return span - 2 * gap; }
};

std::string Num(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// Every key given but the derived ones left out unless the case gives them.
std::string IniText(const Slab& s) {
    static const char* barKeys[] = {"底层主筋", "顶层钢筋", "悬臂底层钢筋", "顶层横向钢筋",
                                    "U形钢筋", "悬臂横向钢筋", "箍筋"};
    std::string t = "[尺寸(mm)]\n跨径=" + Num(s.span) + "\n端部间隙=" + Num(s.gap) + "\n桥宽=" +
                    Num(s.width) + "\n板厚=" + Num(s.thickness) + "\n悬臂长度=" + Num(s.cantilever) +
                    "\n悬臂根部厚度=" + Num(s.root) + "\n悬臂端部厚度=" + Num(s.tip) + "\n";
    t += "[保护层(mm)]\n顶面=" + Num(s.topCover) + "\n底面=" + Num(s.bottomCover) + "\n侧面=" +
         Num(s.sideCover) + "\n悬臂底面=" + Num(s.underCover) + "\n";
    t += "[钢筋直径(mm)]\n";
    for (int i = 0; i < 7; ++i) t += std::string(barKeys[i]) + "=" + std::to_string(s.bars[i].diameter) + "\n";
    t += "[钢筋等级]\n";
    for (int i = 0; i < 7; ++i) t += std::string(barKeys[i]) + "=" + s.bars[i].grade + "\n";
    t += "[钢筋布置(mm)]\n顶层钢筋间距=" + Num(s.topSpacing) + "\n底层钢筋间距=" + Num(s.bottomSpacing) +
         "\n悬臂钢筋间距=" + Num(s.cantileverSpacing) + "\n最小余量=" + Num(s.remainder) +
         "\n主筋端部保护层=" + Num(s.endCover) + "\n悬臂钢筋端部保护层=" + Num(s.cantileverEndCover) +
         "\n首道横向钢筋距板端=" + Num(s.firstTransverse) + "\n";
    if (!s.stirrups.empty()) t += "箍筋布置=" + s.stirrups + "\n";
    if (!s.transverse.empty()) t += "横向钢筋布置=" + s.transverse + "\n";
    return t;
}

// ---- the schedule worked out from the numbers, by hand's rules ----

// Bars along a row of `length` at `spacing`, both ends kept, a last remainder shorter than
// `smallest` joined to the last spacing.
int BarsInRow(double length, double spacing, double smallest) {
    const int n = static_cast<int>(std::floor(length / spacing));
    if (n == 0) return 2;
    const double rest = length - n * spacing;
    return rest >= smallest ? n + 2 : n + 1;
}

// "13*100+130": how many values.
int Steps(const std::string& notation) {
    int steps = 0;
    std::istringstream pieces(notation);
    for (std::string piece; std::getline(pieces, piece, '+');) {
        const size_t star = piece.find('*');
        steps += star == std::string::npos ? 1 : std::stoi(piece.substr(0, star));
    }
    return steps;
}

struct ExpectedItem {
    int count;
    double length;  // cm, to the millimetre
};

double Cm(double mm) { return std::round(mm) / 10.0; }
double Hypot(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// N1 … N7 and the concrete, from the bars' places in the section (relative to its top-left
// corner, y up): the top bars `topCover` down, the bottom bars `bottomCover` up from the
// underside; the bent top bar (N4 its run and legs, N6 a leg and its run under a cantilever with
// 30 diameters of anchorage) and the U bar (N5) pass outside them by the radii; the stirrup
// (N7) wraps two bottom bars one spacing apart and laps 10 diameters at both ends.
struct ExpectedSchedule {
    ExpectedItem items[7];
    double concrete;  // m³
};

ExpectedSchedule Expect(const Slab& s, const std::string& stirrups, const std::string& transverse) {
    const double r0 = s.bars[0].r(), r1 = s.bars[1].r(), r2 = s.bars[2].r(), r3 = s.bars[3].r(),
                 r4 = s.bars[4].r(), r5 = s.bars[5].r(), r6 = s.bars[6].r();
    const double row = s.width - 2 * (s.cantilever + s.sideCover);
    const int cantileverBars = BarsInRow(s.cantilever, s.cantileverSpacing, s.remainder);
    const int topBars = 2 * cantileverBars + BarsInRow(row, s.topSpacing, s.remainder) - 2;
    const int bottomBars = BarsInRow(row, s.bottomSpacing, s.remainder);
    const int positions = Steps(transverse) + 1;
    const int stirrupsPerPosition = Steps(stirrups) + 1;

    // The cantilever bars' line: through (side, yTip) falling at `slope`.
    const double slope = (s.root - s.tip) / s.cantilever;
    const double secant = std::sqrt(1 + slope * slope);
    const double yTipBars = -s.tip - slope * s.sideCover + s.underCover * secant;
    const double a = r1 + r3;
    const double ax = s.sideCover - a, ay = -s.topCover + a;              // A, the top run's end
    const double ix = s.sideCover - (r2 + r5);                           // I, the leg's foot
    const double iy = yTipBars - slope * (ix - s.sideCover) - (r2 + r5) * secant;
    const double kx0 = s.cantilever;                                      // at the root face
    const double ky0 = yTipBars - slope * (kx0 - s.sideCover) - (r2 + r5) * secant;
    const double anchorage = 30.0 * s.bars[5].diameter;
    const double kx = kx0 + anchorage / secant, ky = ky0 - anchorage * slope / secant;
    const double run = s.width - 2 * ax;
    const double leg = Hypot(ax - ix, ay - iy);
    const double underRun = Hypot(kx - ix, ky - iy);

    const double uTop = -s.topCover + r1 + r3;
    const double uBottom = -s.thickness + s.bottomCover - r0 - r4;
    const double uRun = row + 2 * (r0 + r6);
    const double uLeg = uTop - uBottom;
    const double stirrupWidth = s.bars[0].Outer() + s.bottomSpacing + s.bars[6].Outer();
    const double lap = 10.0 * s.bars[6].diameter;

    const double length = s.Length();
    ExpectedSchedule e{};
    e.items[0] = {topBars, Cm(length - 2 * s.endCover)};
    e.items[1] = {bottomBars, Cm(length - 2 * s.endCover)};
    e.items[2] = {2 * cantileverBars, Cm(length - 2 * s.cantileverEndCover)};
    e.items[3] = {positions, Cm(run + 2 * leg)};
    e.items[4] = {positions, Cm(uRun + 2 * uLeg)};
    e.items[5] = {2 * positions, Cm(leg + underRun)};
    e.items[6] = {stirrupsPerPosition * positions, Cm(2 * (stirrupWidth + uLeg + lap))};
    const double area = s.thickness * (s.width - 2 * s.cantilever) + s.cantilever * (s.root + s.tip);
    e.concrete = area * length * 1e-9;
    return e;
}

// ---- the sheet's parts, each written on its own ----

std::vector<test::Record> Capture(const std::function<void(DL_Dxf&, DL_WriterA*, const DL_Attributes&)>& draw) {
    const DL_Attributes layer = test::TestLayer("0");
    return test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) { draw(dxf, dw, layer); });
}

struct Part {
    std::string name;
    test::DrawnBox box;
};

std::vector<Part> Parts(const SlabBridgeDrawing& d, const test::SheetStyles& styles) {
    const double elevationTop = d.ElevationReference().y;
    const auto extent = [&](const auto& draw) { return test::DrawnExtent(Capture(draw), styles); };
    std::vector<Part> parts;
    parts.push_back({"elevation", extent([&](DL_Dxf& x, DL_WriterA* w, const DL_Attributes& l) {
                         d.ViewTitles().front().Draw(x, w, l, l, l);
                         d.ElevationOutline().Draw(x, w, l);
                         for (const auto& e : d.AbutmentLines()) e.Draw(x, w, l);
                         for (const auto& e : d.LeaderLabels()) e.Draw(x, w, l, l);
                         for (const auto& e : d.ElevationTopDots()) e.Draw(x, w, l);
                         for (const auto& e : d.ElevationBottomDots()) e.Draw(x, w, l);
                         for (const auto& e : d.ElevationBarLines()) e.Draw(x, w, l);
                         for (const auto& e : d.ElevationStirrupLines()) e.Draw(x, w, l);
                         for (const auto& e : d.ElevationFanMarks()) e.Draw(x, w, l, l);
                         for (const auto& e : d.ElevationArrowMarks()) e.Draw(x, w, l, l);
                         d.CantileverBarLabelRow()->Draw(x, w, l, l);
                         d.TransverseBarLabelRow()->Draw(x, w, l, l);
                         d.GetSectionMark()->Draw(x, w, l, l);
                         for (const auto& e : d.LinearDimensions()) {
                             if (e.FirstPoint().y <= elevationTop) e.Draw(x, w, l);
                         }
                     })});
    parts.push_back({"section", extent([&](DL_Dxf& x, DL_WriterA* w, const DL_Attributes& l) {
                         d.ViewTitles().back().Draw(x, w, l, l, l);
                         d.SectionOutline().Draw(x, w, l);
                         d.DrawSectionRebarDots(x, w, l);
                         d.TopBarPolyline().Draw(x, w, l);
                         d.UBarPolyline().Draw(x, w, l);
                         d.DrawRectangles(x, w, l);
                         d.DrawSectionFanMarks(x, w, l, l);
                         d.DrawSectionArrowMarks(x, w, l, l);
                         d.DrawTexts(x, w, l);
                         for (const auto& e : d.LinearDimensions()) {
                             if (e.FirstPoint().y > elevationTop) e.Draw(x, w, l);
                         }
                     })});
    int n = 1;
    const auto sketch = [&](const auto& element) {
        parts.push_back({"sketch N" + std::to_string(n++),
                         extent([&](DL_Dxf& x, DL_WriterA* w, const DL_Attributes& l) { element.Draw(x, w, l, l, l); })});
    };
    for (const auto& e : d.StraightSketches()) sketch(e);
    for (const auto& e : d.LeggedSketches()) sketch(e);
    for (const auto& e : d.BentSketches()) sketch(e);
    for (const auto& e : d.HookedSketches()) sketch(e);
    int t = 1;
    for (const auto& table : d.QuantityTables()) {
        parts.push_back({"table " + std::to_string(t++),
                         extent([&](DL_Dxf& x, DL_WriterA* w, const DL_Attributes& l) { table.Draw(x, w, l, l, l, l, l); })});
    }
    parts.push_back({"notes", extent([&](DL_Dxf& x, DL_WriterA* w, const DL_Attributes& l) { d.DrawNotes(x, w, l); })});
    return parts;
}

// ---- the configurations ----

void InstallExampleConfiguration() {
    const std::string example = test::ReadFileBytes(
        platform::PathFromGbk(std::string(BRIDGEDRAW_SOURCE_DIR) + "/example/" + kConfigurationFileName));
    test::CaptureStream reports(std::cout);
    InstallGlobals(BuildGlobalsFromText(example));
}

struct Configuration {
    const char* name;
    void (*install)();
};
const Configuration kConfigurations[] = {
    {"fixture", test::InstallFixtureConfiguration},
    {"example", InstallExampleConfiguration},
};

// The sheet as the routine builds it from the file's text, the quantity report swallowed.
SlabBridgeDrawing BuildFromFile(const std::string& ini, SlabBridgeInputs& inputs) {
    const ParameterFile file = ParameterFile::FromText(kSlabParameterFileName, ini);
    ParameterReads reads(file);
    inputs = ReadSlabBridgeInputs(reads);
    EXPECT_FALSE(reads.Refused());
    const StartupGlobals& g = Globals();
    test::CaptureStream out(std::cout);
    return SlabBridgeDrawing(inputs.dimensions, inputs.barTypes, inputs.covers, inputs.layout, inputs.origin,
                             g.dimStyles.Dim25, {g.styles.title, g.styles.subtitle, g.styles.annotation});
}

// The texts the file writes (TEXT and MTEXT): a dimension's text is the CAD program's, placed
// by its chain (see the report of the fixed sheet below).
std::vector<test::TextBox> WrittenTexts(const test::DxfFile& file, const test::SheetStyles& styles) {
    std::vector<test::TextBox> texts;
    for (test::TextBox& box : test::TextBoxes(file.Entities(), styles)) {
        if (box.type != "DIMENSION") texts.push_back(std::move(box));
    }
    return texts;
}

// What every accepted sheet must be: written whole, no text over another, no part over
// another, and clean to ezdxf.
void ExpectSoundSheet(const std::string& ini, SlabBridgeInputs& inputs) {
    test::RunInTempDir([&](const fs::path& dir) {
        test::WriteFile(kSlabParameterFileName, ini);
        test::CaptureStream out(std::cout);
        test::CaptureStream err(std::cerr);
        const DrawingOutcome outcome = RunSlabBridgeDrawing("slab.dxf");
        ASSERT_EQ(outcome, DrawingOutcome::kWrittenWhole) << platform::GbkToUtf8(out.Text());
        EXPECT_EQ(err.Text(), "");
        const fs::path path = dir / "Drawing" / "slab.dxf";
        const test::DxfFile file = test::ReadDxf(path);
        test::ExpectOnlyFiniteNumbers(file);
        const test::SheetStyles styles(file);

        const std::vector<test::TextBox> texts = WrittenTexts(file, styles);
        EXPECT_EQ(texts.size(), file.Entities("TEXT").size() + file.Entities("MTEXT").size());
        for (const auto& [a, b] : test::OverlappingTexts(texts)) {
            ADD_FAILURE() << "texts overlap: " << test::Describe(a) << " and " << test::Describe(b);
        }

        const SlabBridgeDrawing d = BuildFromFile(ini, inputs);
        const std::vector<Part> parts = Parts(d, styles);
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_FALSE(parts[i].box.empty) << parts[i].name;
            for (size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(parts[i].box.Overlaps(parts[j].box)) << parts[i].name << " and " << parts[j].name;
            }
        }
        EXPECT_TRUE(test::AuditedWithoutErrors(path));
    });
}

struct SheetCase {
    const char* name;
    Slab slab;
};

Slab With(const std::function<void(Slab&)>& change) {
    Slab s;
    change(s);
    return s;
}

const SheetCase kCases[] = {
    {"ShortSpan", With([](Slab& s) { s.span = 2000; })},
    {"LongSpan", With([](Slab& s) { s.span = 30000; })},
    {"Narrow", With([](Slab& s) { s.width = 2500; })},
    {"Wide", With([](Slab& s) { s.width = 15000; })},
    {"ThinWithFlatterCantilevers", With([](Slab& s) {
         s.thickness = 260;
         s.root = 160;
     })},
    {"ThickWithLongCantilevers", With([](Slab& s) {
         s.span = 16000;
         s.width = 10000;
         s.thickness = 1000;
         s.cantilever = 1200;
         s.root = 600;
         s.tip = 300;
     })},
    {"OtherBars", With([](Slab& s) {
         s.bars[0] = {32, "HRB400"};
         s.bars[1] = {16, "HRB400"};
         s.bars[2] = {12, "HRB400"};
         s.bars[3] = {16, "HRB400"};
         s.bars[4] = {16, "HRB400"};
         s.bars[5] = {14, "HRB400"};
         s.bars[6] = {12, "HPB300"};
     })},
    {"OtherSpacings", With([](Slab& s) {
         s.width = 5200;
         s.topSpacing = 150;
         s.bottomSpacing = 125;
         s.cantileverSpacing = 120;
         s.remainder = 50;
     })},
    {"ShortCantilevers", With([](Slab& s) {
         s.cantilever = 150;
         s.root = 180;
         s.tip = 150;
     })},
    {"LongCantilevers", With([](Slab& s) {
         s.width = 9000;
         s.thickness = 450;
         s.cantilever = 1500;
         s.root = 300;
         s.tip = 150;
     })},
    {"GivenNotations", With([](Slab& s) {
         s.span = 8000;
         s.transverse = "15*100+180+30*150+180+15*100";
         s.stirrups = "400+9*400+200";
     })},
    {"FractionalLengths", With([](Slab& s) {
         s.span = 7250.5;
         s.gap = 25.25;
         s.firstTransverse = 62.5;
     })},
    {"AtTheEndsOfTheRanges", With([](Slab& s) {
         s.span = 30000;
         s.gap = 500;
         s.width = 2000;
         s.thickness = 1000;
         s.cantilever = 150;  // steep: 200 over 150
         s.root = 600;
         s.tip = 400;
         s.sideCover = 100;
         s.topSpacing = 500;
         s.bottomSpacing = 50;
         s.cantileverSpacing = 50;
         s.remainder = 40;
         s.firstTransverse = 200;
     })},
    {"OtherCovers", With([](Slab& s) {
         s.width = 5060;  // the bottom row 4300 long again
         s.topCover = 60;
         s.bottomCover = 70;
         s.sideCover = 80;
         s.underCover = 55;
         s.endCover = 60;
         s.cantileverEndCover = 45;
     })},
};

void PrintTo(const SheetCase& c, std::ostream* out) { *out << c.name; }

class SlabSheet : public ::testing::TestWithParam<SheetCase> {
protected:
    void TearDown() override { test::InstallFixtureConfiguration(); }
};

TEST_P(SlabSheet, HoldsAndIsTheSlabsOwn) {
    const Slab& slab = GetParam().slab;
    const std::string ini = IniText(slab);
    for (const Configuration& configuration : kConfigurations) {
        SCOPED_TRACE(configuration.name);
        configuration.install();
        SlabBridgeInputs inputs = FixedSlabBridgeInputs();
        ExpectSoundSheet(ini, inputs);

        const SlabBridgeDrawing d = BuildFromFile(ini, inputs);
        const ExpectedSchedule e = Expect(slab, inputs.layout.stirrupSpacing, inputs.layout.transverseBarSpacing);
        ASSERT_EQ(d.BarItems().size(), 7u);
        for (int i = 0; i < 7; ++i) {
            const RebarItem& item = d.BarItems()[i];
            SCOPED_TRACE(item.Number());
            EXPECT_EQ(item.Number(), "N" + std::to_string(i + 1));
            EXPECT_EQ(item.Count(), e.items[i].count);
            EXPECT_NEAR(item.Length(), e.items[i].length, 1e-9);
            EXPECT_EQ(item.Diameter(), slab.bars[i == 0 ? 1 : i == 1 ? 0 : i].diameter);
        }
        char concrete[32];
        std::snprintf(concrete, sizeof concrete, "%.2f", e.concrete);
        EXPECT_EQ(d.ConcreteText(), concrete);
    }
}

// Today's sheet, from the shipped file, holds by the same measures.
TEST_F(SlabSheet, TheFixedSheetHoldsToo) {
    const std::string shipped = test::ReadFileBytes(
        platform::PathFromGbk(std::string(BRIDGEDRAW_SOURCE_DIR) + "/example/板桥数据.ini"));
    ASSERT_FALSE(shipped.empty());
    for (const Configuration& configuration : kConfigurations) {
        SCOPED_TRACE(configuration.name);
        configuration.install();
        SlabBridgeInputs inputs = FixedSlabBridgeInputs();
        ExpectSoundSheet(shipped, inputs);
        EXPECT_TRUE(IsFixedSlab(inputs));
    }
}

INSTANTIATE_TEST_SUITE_P(Slabs, SlabSheet, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bridge
