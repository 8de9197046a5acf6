// Girders of every kind the parameter file accepts, drawn whole: each sheet checked against
// values worked out by hand for that girder, for views that run into one another, for texts
// over texts, and by ezdxf's audit.
#include "drawings/steelbox/draw_steel_box.h"

#include "annotation/text_dxf_capture.h"
#include "drawing/configuration.h"
#include "drawing/parameter_file.h"
#include "drawings/steelbox/steel_box_girder.h"
#include "drawings/steelbox/steel_box_layout.h"
#include "platform/files.h"
#include "support/capture_stream.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/fixture_configuration.h"
#include "support/sheet_check.h"
#include "support/test_drawing.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

struct GirderCase {
    const char* name;
    std::string ini;               // the file's text (GBK)
    std::vector<double> spans;     // worked out: the spans given
    double radius;
    double topWidth;
    double halfBox;                // (顶板宽 − 2 × 悬臂) / 2
    double overhang;               // 底板外伸
    size_t intermediateDiaphragms; // per plan (and the elevation): G2 marks, worked out by hand
    size_t bearings;               // bearing symbols in the bottom plan
};

void PrintTo(const GirderCase& c, std::ostream* os) { *os << c.name; }

std::string File(const std::string& spans, const std::string& more = "") {
    return "[跨径与平面]\n跨径布置=" + spans + "\n" + more;
}

// The G2 marks of each girder follow from its spans by the derivation rule, worked out by hand:
// per span the spacings 470, 1000 at a girder end, then 2500 as many as leave 1000 or more, the
// remainder, and after a support first the remainder before it. For a span the marks are its
// stations less the span's end, less the end diaphragm in an end span.
std::vector<GirderCase> Cases() {
    return {
        // 9940 = 470+1000+2*2500+2000+1000+470: 7 stations, 4 marks.
        {"OneShortSpanStraightNarrowDeck",
         File("10000", "平曲线半径=0\n[断面尺寸(mm)]\n顶板宽=7400\n左悬臂=1050\n右悬臂=1050\n"),
         {10000}, 0.0, 7400, 2650, 50, 4, 4},
        // 59940 = 470+1000+22*2500+2000+1000+470: 27 stations, 24 marks.
        {"OneLongSpanTightRightCurve", File("60000", "平曲线半径=-50000\n"), {60000}, -50000, 8500,
         2750, 50, 24, 4},
        // 39970 = 470+1000+15*2500+1000 (18 stations, 16 marks); 39970 = 1000+14*2500+2500+1000+470
        // (18 stations, 16 marks).
        {"TwoSpansStraightWideDeckDeepBox",
         File("40000+40000", "平曲线半径=0\n[断面尺寸(mm)]\n梁高=2500\n顶板宽=16000\n左悬臂=3000\n"
                             "右悬臂=3000\n底板外伸=80\n"),
         {40000, 40000}, 0.0, 16000, 5000, 80, 32, 6},
        {"ThreeSpansTightLeftCurveThickPlates",
         File("20000+25000+20000",
              "平曲线半径=35000\n[板厚(mm)]\n顶板=40\n底板=36\n加厚区=50\n腹板=30\n外封板=20\n"),
         {20000, 25000, 20000}, 35000, 8500, 2750, 50, 26, 8},
        {"FourSpansWideCurveThinPlates",
         File("4*30000", "平曲线半径=1000000\n[板厚(mm)]\n顶板=8\n底板=8\n加厚区=10\n腹板=8\n"),
         {30000, 30000, 30000, 30000}, 1000000, 8500, 2750, 50, 48, 10},
        {"FiveShortSpans",
         File("10000+15000+20000+15000+10000", "平曲线半径=200000\n[断面尺寸(mm)]\n梁高=1800\n"),
         {10000, 15000, 20000, 15000, 10000}, 200000, 8500, 2750, 50, 28, 12},
        {"SixLongSpansStraightDeepWide",
         File("6*100000", "平曲线半径=0\n[断面尺寸(mm)]\n梁高=4000\n顶板宽=12000\n左悬臂=2500\n"
                          "右悬臂=2500\n"),
         {100000, 100000, 100000, 100000, 100000, 100000}, 0.0, 12000, 3500, 50, 240, 14},
        {"SixShortSpansRightCurve",
         File("6*12000", "平曲线半径=-300000\n[断面尺寸(mm)]\n顶板宽=9000\n左悬臂=1200\n右悬臂=1200\n"),
         {12000, 12000, 12000, 12000, 12000, 12000}, -300000, 9000, 3300, 50, 24, 14},
        // Diaphragms and bearings given: 49970 = 470+1000+19*2500+1000 (22 stations, 20 marks);
        // 69970 = 1000+27*2500+1000+470 (30 stations, 28 marks). Support 0 has one bearing,
        // support 1 three, support 2 the derived two.
        {"TwoSpansGivenDiaphragmsAndBearings",
         File("50000+70000", "平曲线半径=80000\n[横隔板布置]\n第1跨=470+1000+19*2500+1000\n"
                             "第2跨=1000+27*2500+1000+470\n[支座型号]\n"
                             "0号支点=LSPZ3000SX\n1号支点=LSPZ5000GD+LSPZ5000DX(横向)+LSPZ5000DX\n"
                             "2号支点=LSPZ3000DX+LSPZ3000SX\n[支座间距(mm)]\n0号支点=2750\n"
                             "1号支点=600+2150+2150\n"),
         {50000, 70000}, 80000, 8500, 2750, 50, 20 + 28, 6},
        {"ThreeSpansNarrowDeckUnequalPlates",
         File("30000+45000+30000", "里程冠号=K\n起点里程(m)=12345.6\n[断面尺寸(mm)]\n顶板宽=7600\n"
                                   "左悬臂=1100\n右悬臂=1100\n[板厚(mm)]\n顶板=14\n底板=12\n"),
         {30000, 45000, 30000}, 100000, 7600, 2700, 50, 42, 8},
    };
}

struct DrawnSheet {
    std::string out;
    std::string err;
    DrawingOutcome outcome = DrawingOutcome::kNotWritten;
    test::DxfFile drawing;
    std::vector<test::Record> elevation, plans, sections;
    SteelBoxSheetLayout layout;
};

void WriteParameterFile(const std::string& text) {
    std::ofstream file(platform::PathFromGbk(kSteelBoxParameterFile), std::ios::binary);
    file << text;
}

// The parts of a girder's sheet written at the places of a layout.
void CaptureParts(DrawnSheet& sheet, const SteelBoxGirder& girder, const SteelBoxSheetLayout& layout) {
    const StartupGlobals& g = Globals();
    test::CaptureStream quiet(std::cerr);
    sheet.layout = layout;
    sheet.elevation = test::CaptureEntities(
        [&](DL_Dxf& d, DL_WriterA* w) { WriteSteelBoxElevation(d, w, g, girder, layout); });
    sheet.plans = test::CaptureEntities(
        [&](DL_Dxf& d, DL_WriterA* w) { WriteSteelBoxPlatePlans(d, w, g, girder, layout); });
    sheet.sections = test::CaptureEntities(
        [&](DL_Dxf& d, DL_WriterA* w) { WriteSteelBoxCrossSections(d, w, g, girder, layout); });
}

SteelBoxGirder GirderOf(const std::string& ini) {
    const ParameterFile file = ParameterFile::FromText(kSteelBoxParameterFile, ini);
    ParameterReads reads(file);
    return ReadSteelBoxGirder(reads);
}

DrawnSheet Draw(const std::string& ini) {
    WriteParameterFile(ini);
    DrawnSheet sheet;
    {
        test::CaptureStream out(std::cout);
        test::CaptureStream err(std::cerr);
        sheet.outcome = RunSteelBoxDrawing("girder.dxf");
        sheet.out = out.Text();
        sheet.err = err.Text();
    }
    sheet.drawing = test::ReadDxf(fs::path("Drawing") / "girder.dxf");
    const SteelBoxGirder girder = GirderOf(ini);
    CaptureParts(sheet, girder, LayOutSteelBoxSheet(girder, Globals()));
    return sheet;
}

size_t CountTexts(const std::vector<test::Record>& entities, const std::string& text) {
    size_t n = 0;
    for (const test::Record& e : entities) {
        if (e.type == "TEXT" && e.Value(1) == text) ++n;
    }
    return n;
}

size_t CountTextsStartingWith(const std::vector<test::Record>& entities, const std::string& head) {
    size_t n = 0;
    for (const test::Record& e : entities) {
        if (e.type == "TEXT" && e.Value(1).rfind(head, 0) == 0) ++n;
    }
    return n;
}

std::vector<test::Record> OfType(const std::vector<test::Record>& entities, const std::string& type) {
    std::vector<test::Record> out;
    for (const test::Record& e : entities) {
        if (e.type == type) out.push_back(e);
    }
    return out;
}

// A text's kind: what it says without its numbers, so "t=20mm" and "t=24mm" are one kind.
std::string Kind(const std::string& text) {
    std::string kind;
    for (char c : text) {
        if ((c < '0' || c > '9') && c != '.') kind += c;
    }
    return kind;
}

using KindPairs = std::set<std::pair<std::string, std::string>>;

// The boxes of the sheet's TEXT and MTEXT entities; a CAD program places dimension texts itself.
std::vector<test::TextBox> WrittenTexts(const std::vector<test::Record>& entities,
                                        const test::SheetStyles& styles) {
    std::vector<test::TextBox> boxes;
    for (test::TextBox& box : test::TextBoxes(entities, styles)) {
        if (box.type != "DIMENSION") boxes.push_back(std::move(box));
    }
    return boxes;
}

// The text and dimension styles of a frame drawn under the installed configuration, for the
// boxes of entities captured without a drawing of their own.
test::SheetStyles FrameStyles() {
    return test::SheetStyles(test::ReadDxf(test::WriteTestDrawing("frame.dxf", [](DL_Dxf&, DL_WriterA*) {})));
}

KindPairs OverlapKinds(const std::vector<test::Record>& entities, const test::SheetStyles& styles) {
    KindPairs kinds;
    for (const auto& [a, b] : test::OverlappingTexts(WrittenTexts(entities, styles))) {
        kinds.insert(std::minmax(Kind(a.text), Kind(b.text)));
    }
    return kinds;
}

std::vector<test::Record> Joined(const DrawnSheet& s) {
    std::vector<test::Record> all = s.elevation;
    all.insert(all.end(), s.plans.begin(), s.plans.end());
    all.insert(all.end(), s.sections.begin(), s.sections.end());
    return all;
}

// The plan entities split between the two views: each goes with the axis it lies nearer to.
std::pair<std::vector<test::Record>, std::vector<test::Record>> SplitPlans(
    const std::vector<test::Record>& plans, const test::SheetStyles& styles) {
    const std::vector<test::Record> polylines = OfType(plans, "LWPOLYLINE");
    const test::DrawnBox topAxis = test::DrawnExtent({polylines.at(0)}, styles);
    const test::DrawnBox bottomAxis = test::DrawnExtent({polylines.at(5)}, styles);
    std::pair<std::vector<test::Record>, std::vector<test::Record>> views;
    for (const test::Record& e : plans) {
        const test::DrawnBox x = test::DrawnExtent({e}, styles);
        if (x.empty) continue;
        const double y = (x.minY + x.maxY) / 2.0;
        const double toTop = std::max(0.0, std::max(topAxis.minY - y, y - topAxis.maxY));
        const double toBottom = std::max(0.0, std::max(bottomAxis.minY - y, y - bottomAxis.maxY));
        (toTop <= toBottom ? views.first : views.second).push_back(e);
    }
    return views;
}

// The section entities split among the four sections: each goes with the section whose middle
// (half the deck across, half the girder height down from its origin) it lies nearest to.
std::vector<test::SheetPart> SplitSections(const std::vector<test::Record>& sections,
                                           const SteelBoxSheetLayout& layout, double width,
                                           double height, const test::SheetStyles& styles) {
    std::vector<test::SheetPart> parts;
    for (const char* name : {"D-D", "C-C", "B-B", "A-A"}) parts.push_back({name, {}});
    for (const test::Record& e : sections) {
        const test::DrawnBox x = test::DrawnExtent({e}, styles);
        if (x.empty) continue;
        const double cx = (x.minX + x.maxX) / 2.0;
        const double cy = (x.minY + x.maxY) / 2.0;
        size_t nearest = 0;
        double best = 1e300;
        for (size_t k = 0; k < 4; ++k) {
            const double d = std::hypot(cx - (layout.sections[k].x + width / 2.0),
                                        cy - (layout.sections[k].y - height / 2.0));
            if (d < best) best = d, nearest = k;
        }
        parts[nearest].entities.push_back(e);
    }
    return parts;
}

std::vector<test::SheetPart> Views(const DrawnSheet& sheet, const SteelBoxSheetLayout& layout,
                                   double width, double height, const test::SheetStyles& styles) {
    const auto [top, bottom] = SplitPlans(sheet.plans, styles);
    std::vector<test::SheetPart> parts = {{"elevation", sheet.elevation}, {"top plan", top},
                                          {"bottom plan", bottom}};
    for (test::SheetPart& section : SplitSections(sheet.sections, layout, width, height, styles)) {
        parts.push_back(section);
    }
    return parts;
}

class GirderSheet : public ::testing::TestWithParam<GirderCase> {
protected:
    static void SetUpTestSuite() { test::InstallFixtureConfiguration(); }
};

TEST_P(GirderSheet, IsThatGirdersAndHoldsTogether) {
    const GirderCase& c = GetParam();
    test::RunInTempDir([&](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        // What the fixed girder's sheet already has in this configuration may stay.
        KindPairs allowed;
        {
            WriteParameterFile("");
            const DrawnSheet fixed = Draw("");
            allowed = OverlapKinds(Joined(fixed), test::SheetStyles(fixed.drawing));
        }
        const DrawnSheet sheet = Draw(c.ini);
        ASSERT_EQ(sheet.outcome, DrawingOutcome::kWrittenWhole) << sheet.out;
        const test::SheetStyles styles(sheet.drawing);
        EXPECT_EQ(sheet.err, "");
        EXPECT_NE(sheet.out.find("钢箱梁出图完毕..."), std::string::npos);

        // The written sheet is the three parts, after the samples.
        const std::vector<test::Record> entities = sheet.drawing.Entities();
        const std::vector<test::Record> parts = Joined(sheet);
        ASSERT_GE(entities.size(), parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            const test::Record& written = entities[entities.size() - parts.size() + i];
            ASSERT_EQ(written.type, parts[i].type) << i;
        }

        const size_t n = c.spans.size();
        const std::vector<test::Record> all = parts;
        // Marks: G1 at the interior supports (elevation and both plans) and at the two end
        // diaphragms (elevation); G3 at the girder ends (elevation) and the end diaphragms
        // (plans); G4 at the girder ends of the plans; G2 at every intermediate diaphragm.
        EXPECT_EQ(CountTexts(all, "G1"), 3 * (n - 1) + 2);
        EXPECT_EQ(CountTexts(all, "G3"), 2u + 4u);
        EXPECT_EQ(CountTexts(all, "G4"), 4u);
        EXPECT_EQ(CountTexts(all, "G2"), 3 * c.intermediateDiaphragms);
        EXPECT_EQ(CountTextsStartingWith(sheet.plans, "LSPZ"), c.bearings);
        // One thickened zone per interior support, a uniform one beside each.
        EXPECT_EQ(CountTextsStartingWith(sheet.elevation, "顶底板加厚区t="), n - 1);
        EXPECT_EQ(CountTextsStartingWith(sheet.elevation, "顶底板等厚区t=") +
                      CountTextsStartingWith(sheet.elevation, "等厚区顶板t="),
                  n);

        // Stations: one at the first abutment line and one at the end of every span, spaced
        // by the spans.
        const std::vector<test::Record> texts = OfType(sheet.elevation, "TEXT");
        std::vector<double> stationX;
        for (const test::Record& t : texts) {
            const std::string& v = t.Value(1);
            if (v.find('+') != std::string::npos && v.find(".") != std::string::npos &&
                v.find("×") == std::string::npos) {
                stationX.push_back(t.Real(10));
            }
        }
        ASSERT_EQ(stationX.size(), n + 1);
        double reach = 0.0;
        for (size_t k = 0; k < n; ++k) {
            reach += c.spans[k];
            EXPECT_NEAR(stationX[k + 1] - stationX[0], reach, 1e-6);
        }

        // The plan axes follow the radius: a chord of 2 r sin(G / 2r) and a bulge tan(G / 4r)
        // for the girder length G; the top plate edges lie a half width to either side.
        double total = 0.0;
        for (double v : c.spans) total += v;
        const double g = total - 60.0;
        const std::vector<test::Record> polylines = OfType(sheet.plans, "LWPOLYLINE");
        const test::Record& axis = polylines.at(0);
        const double chord = std::hypot(axis.Real(10, 1) - axis.Real(10, 0),
                                        axis.Real(20, 1) - axis.Real(20, 0));
        if (c.radius == 0.0) {
            EXPECT_NEAR(chord, g, 1e-6);
        } else {
            EXPECT_NEAR(chord, 2.0 * std::fabs(c.radius) * std::sin(g / (2.0 * std::fabs(c.radius))), 1e-3);
            EXPECT_NEAR(std::fabs(axis.Real(42)), std::tan(g / (4.0 * std::fabs(c.radius))), 1e-9);
            // +a lies on the left of travel: towards the centre of a left curve, away from that
            // of a right one.
            const test::Record& edge = polylines.at(1);
            const double edgeChord = std::hypot(edge.Real(10, 1) - edge.Real(10, 0),
                                                edge.Real(20, 1) - edge.Real(20, 0));
            const double r = std::fabs(c.radius) - std::copysign(c.topWidth / 2.0, c.radius);
            EXPECT_NEAR(edgeChord, 2.0 * r * std::sin(g / (2.0 * std::fabs(c.radius))), 1e-3);
        }
        // The bottom plan's plate edges are the web lines, a box half to either side.
        const test::Record& bottomEdge = polylines.at(6);
        const test::Record& bottomAxis = polylines.at(5);
        EXPECT_NEAR(std::hypot(bottomEdge.Real(10) - bottomAxis.Real(10),
                               bottomEdge.Real(20) - bottomAxis.Real(20)),
                    c.halfBox, 1e-6);
        // The sections' bottom plate spans the box and its overhangs: 2 × half box + 2 × overhang.
        const test::Record bottomPlate = OfType(sheet.sections, "LWPOLYLINE").at(4);
        const test::DrawnBox plate = test::DrawnExtent({bottomPlate}, styles);
        EXPECT_NEAR(plate.maxX - plate.minX, 2.0 * c.halfBox + 2.0 * c.overhang, 1e-6);

        // No view runs into another (the samples stand apart from the views' rule).
        EXPECT_EQ(test::OverlappingParts(Views(sheet, sheet.layout, c.topWidth, 2000.0, styles), styles),
                  std::vector<std::string>{});
        // No texts over texts but those the fixed girder's sheet already has.
        for (const auto& kinds : OverlapKinds(parts, styles)) {
            EXPECT_TRUE(allowed.count(kinds)) << kinds.first << " over " << kinds.second;
        }
        test::ExpectOnlyFiniteNumbers(sheet.drawing);
        EXPECT_TRUE(test::AuditedWithoutErrors(dir / "Drawing" / "girder.dxf"));
    });
}

// The check sees views that run into one another: drawn at the fixed girder's places, a deck of
// 16 m runs its cross sections into each other.
TEST(GirderSheetLayout, ViewsAtTheFixedPlacesWouldRunIntoEachOther) {
    test::InstallFixtureConfiguration();
    const SteelBoxSheetLayout fixed = LayOutSteelBoxSheet(FixedSteelBoxGirder(), Globals());
    std::optional<test::SheetStyles> frameStyles;
    test::RunInTempDir([&](const fs::path&) { frameStyles.emplace(FrameStyles()); });
    const test::SheetStyles& styles = *frameStyles;
    for (const GirderCase& c : Cases()) {
        if (std::string(c.name) != "TwoSpansStraightWideDeckDeepBox") continue;
        DrawnSheet atFixedPlaces;
        CaptureParts(atFixedPlaces, GirderOf(c.ini), fixed);
        EXPECT_FALSE(test::OverlappingParts(Views(atFixedPlaces, fixed, c.topWidth, 2000.0, styles), styles).empty())
            << c.name;
        DrawnSheet laidOut;
        const SteelBoxGirder girder = GirderOf(c.ini);
        CaptureParts(laidOut, girder, LayOutSteelBoxSheet(girder, Globals()));
        EXPECT_TRUE(test::OverlappingParts(Views(laidOut, laidOut.layout, c.topWidth, 2000.0, styles), styles).empty())
            << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Girders, GirderSheet, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GirderCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace bridge
