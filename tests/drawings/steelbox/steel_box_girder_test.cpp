/*
 * Checks how parameter text becomes a girder, without drawing a sheet. The derivation rules are
 * called directly with spans worked out by hand, while the other tests pass text through ReadText,
 * which hands back the girder together with the printed refusals and taken values. A table of
 * offending texts pins the wording of each refusal, and the last test puts several offences into
 * one text. Keys that a text leaves out get default or derived values, so many expected numbers
 * rest on those as well as on the text.
 */
#include "drawings/steelbox/steel_box_girder.h"

#include "drawing/parameter_file.h"
#include "support/capture_stream.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace bridge {
namespace {

struct Read {
    // Filled in even when the text was refused, so a test that relies on it asserts on refused
    // first.
    SteelBoxGirder girder;
    bool refused = false;
    std::string refusals;
    std::string taken;
};

Read ReadText(const std::string& text) {
    const ParameterFile file = ParameterFile::FromText(kSteelBoxParameterFile, text);
    ParameterReads reads(file);
    Read r;
    // Has to come before Refused() and the two prints, which report on what this reading found.
    r.girder = ReadSteelBoxGirder(reads);
    r.refused = reads.Refused();
    {
        // Each capture has its own block, so the first ends before the second begins and refusals
        // never mix with taken values.
        test::CaptureStream out(std::cout);
        reads.PrintRefusals();
        r.refusals = out.Text();
    }
    {
        test::CaptureStream out(std::cout);
        reads.PrintTakenValues();
        r.taken = out.Text();
    }
    return r;
}

// The diaphragm rule on spans worked out by hand: 470 and 1000 at a girder end, 2500 while
// at least 1000 is left, the remainder; after a support the remainder before it first.
TEST(SteelBoxDiaphragmRule, GivesTodaysRowsBackAndFitsOtherSpans) {
    // With end gaps of 30: 24970 − 1470 = 23500 = 9 × 2500 + 1000; 30000 − 1000 = 29000 = 11 ×
    // 2500 + 1500; 29970 − 1500 − 1470 = 27000 = 10 × 2500 + 2000. Each remainder opens the next
    // span, so a change in one span moves the rows after it.
    EXPECT_EQ(DiaphragmNotationsFor({25000, 30000, 30000}, 30),
              (std::vector<std::string>{"470+1000+9*2500+1000", "1000+11*2500+1500",
                                        "1500+10*2500+2000+1000+470"}));
    // 11970 − 1470 = 10500 = 3 × 2500 + 3000; then 11970 − 3000 − 1470 = 7500 = 2 × 2500 + 2500.
    EXPECT_EQ(DiaphragmNotationsFor({12000, 12000}, 30),
              (std::vector<std::string>{"470+1000+3*2500+3000", "3000+3*2500+1000+470"}));
    // One span: 9940 − 2940 = 7000 = 2 × 2500 + 2000.
    EXPECT_EQ(DiaphragmNotationsFor({10000}, 30),
              (std::vector<std::string>{"470+1000+2*2500+2000+1000+470"}));
    // End gaps of 50: 24950 − 1470 = 23480 = 8 × 2500 + 3480, so the 40 m span starts with 3480:
    // 40000 − 3480 = 36520 = 14 × 2500 + 1520.
    EXPECT_EQ(DiaphragmNotationsFor({25000, 40000, 25000}, 50)[1], "3480+14*2500+1520");
}

TEST(SteelBoxBearingRule, FixedPairAtTheFirstPierOrTheFirstEnd) {
    auto names = [](const std::vector<std::vector<Bearing>>& supports) {
        std::vector<std::string> out;
        for (const auto& s : supports) {
            std::string text;
            // The model name alone does not tell a DX bearing that is free across from a plain
            // one, hence the "~". Every name ends in a space, which the expected strings must
            // keep.
            for (const Bearing& b : s) text += b.ModelName() + (b.Type() == kBearingFreeAcross ? "~" : "") + " ";
            out.push_back(text);
        }
        return out;
    };
    // Three spans give four supports: 2000 at both girder ends, 2500 at the piers, and the GD pair
    // at the first pier only.
    EXPECT_EQ(names(BearingsFor(3)),
              (std::vector<std::string>{"LSPZ2000DX LSPZ2000SX ", "LSPZ2500GD LSPZ2500DX~ ",
                                        "LSPZ2500DX LSPZ2500SX ", "LSPZ2000DX LSPZ2000SX "}));
    // A single span has no pier, so the GD pair moves to support 0 and brings its 2500 size to
    // that girder end.
    EXPECT_EQ(names(BearingsFor(1)),
              (std::vector<std::string>{"LSPZ2500GD LSPZ2500DX~ ", "LSPZ2000DX LSPZ2000SX "}));
    // Index 4 is the last pier of five spans; it gets the plain pair because the GD pair is
    // already at support 1.
    EXPECT_EQ(names(BearingsFor(5))[4], "LSPZ2500DX LSPZ2500SX ");
    // 600 inside each web line: 2 × 2750 − 1200 = 4300; 2 × 5000 − 1200 = 8800.
    EXPECT_EQ(BearingOffsetsFor(2750), "600+4300");
    EXPECT_EQ(BearingOffsetsFor(5000), "600+8800");
}

TEST(SteelBoxGirderFile, LeftOutKeysFitTheGirderGiven) {
    // A 7.4 m deck on 1050 cantilevers over one 10 m span: box half 2650.
    const Read r = ReadText(
        "[跨径与平面]\n跨径布置=10000\n[断面尺寸(mm)]\n顶板宽=7400\n左悬臂=1050\n右悬臂=1050\n");
    ASSERT_FALSE(r.refused) << r.refusals;
    const SteelBoxGirder& g = r.girder;
    EXPECT_EQ(g.diaphragmNotations, std::vector<std::string>{"470+1000+2*2500+2000+1000+470"});
    // The box half is (7400 − 2 × 1050) / 2 = 2650; the 50 is the default overhang on each side.
    EXPECT_DOUBLE_EQ(g.geometry.bottomWidth, 2 * 2650 + 2 * 50);
    // Cantilever stiffeners every 300 from the edge until less than 300 before the web: 300,
    // 600, 900 (150 left); box halves 275 + 7 × 300 + 275.
    EXPECT_EQ(g.stiffeners.spacings[kLeftCantileverFlats], "300");
    // Spacings add up, so this means 600 and 900. Together with the flat at 300 it fills the left
    // row; on the right the bulbs take 300 and 600 and the flat 900.
    EXPECT_EQ(g.stiffeners.spacings[kLeftCantileverBulbs], "600+300");
    EXPECT_EQ(g.stiffeners.spacings[kRightCantileverFlats], "900");
    EXPECT_EQ(g.stiffeners.spacings[kRightCantileverBulbs], "2*300");
    // Ends at the last stiffener, 275 + 2100 = 2375; the closing 275 up to 2650 appears only in
    // the plan notation.
    EXPECT_EQ(g.stiffeners.spacings[kTopLeftBulbs], "275+7*300");
    // The plans fill the same widths: 3 × 300 + 150 and 275 + 7 × 300 + 275.
    EXPECT_EQ(g.planStiffenerNotations,
              (std::vector<std::string>{"3*300+150", "275+7*300+275", "275+7*300+275", "275+7*300+275",
                                        "275+7*300+275", "3*300+150"}));
    // 2 × 2650 − 1200 = 4100, once for each of the two supports.
    EXPECT_EQ(g.bearingOffsetNotations, (std::vector<std::string>{"600+4100", "600+4100"}));
    // Stops the test here on a wrong count, since the next check indexes the first support.
    ASSERT_EQ(g.bearings.size(), 2u);
    EXPECT_EQ(g.bearings[0][0].ModelName(), "LSPZ2500GD");
    // No camber for a span other than the fixed girder's.
    EXPECT_EQ(g.camber, std::vector<SpanCamber>(1));
    EXPECT_NE(r.taken.find("[横隔板布置] 第1跨=470+1000+2*2500+2000+1000+470（推算）"), std::string::npos);
    EXPECT_NE(r.taken.find("[断面尺寸(mm)] 底板宽=5400（推算）"), std::string::npos);
    // The full-width comma closes the number, so 300 would not pass for 30.
    EXPECT_NE(r.taken.find("[跨径与平面] 梁端间隙=30，"), std::string::npos) << r.taken;
}

// The derivation rules also run when no key is given, so this fails if a changed rule no longer
// reproduces the fixed girder's own rows.
TEST(SteelBoxGirderFile, EmptyFileIsTheFixedGirder) {
    const Read r = ReadText("");
    ASSERT_FALSE(r.refused);
    const SteelBoxGirder fixed = FixedSteelBoxGirder();
    EXPECT_EQ(r.girder.Spans(), fixed.Spans());
    EXPECT_EQ(r.girder.diaphragmNotations, fixed.diaphragmNotations);
    EXPECT_EQ(r.girder.planStiffenerNotations, fixed.planStiffenerNotations);
    EXPECT_EQ(r.girder.bearingOffsetNotations, fixed.bearingOffsetNotations);
    EXPECT_EQ(r.girder.camber, fixed.camber);
    EXPECT_EQ(r.girder.stiffeners.spacings, fixed.stiffeners.spacings);
    EXPECT_EQ(r.girder.thicknesses.topThicknesses, fixed.thicknesses.topThicknesses);
    // 8500 − 2 × 1500 + 2 × 50, written as a number so that it does not move along with the fixed
    // girder.
    EXPECT_DOUBLE_EQ(r.girder.geometry.bottomWidth, 5600);
}

struct Refusal {
    // Also becomes the generated test's name, so it must be unique and made of ASCII letters and
    // digits.
    const char* name;
    const char* text;      // the file
    const char* expected;  // the refusal line (GBK), after the file name
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal;
// failures then show the case name.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class SteelBoxGirderRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SteelBoxGirderRefusal, NamesTheKeyAndItsRule) {
    const Refusal& c = GetParam();
    const Read r = ReadText(c.text);
    EXPECT_TRUE(r.refused);
    // Searching backwards from position 0 makes this a starts-with check, and it covers the first
    // refusal line only.
    EXPECT_EQ(r.refusals.rfind(std::string(kSteelBoxParameterFile) + " [", 0), 0u) << r.refusals;
    EXPECT_NE(r.refusals.find(c.expected), std::string::npos) << r.refusals;
}

// Several rows sit just past a limit. 470+1000+9*2500+1030 makes 25000, forgetting the end gap of
// 30, while 1000+11*2500+1470 makes 29970, taking off a gap an interior span does not have.
// 600+4900 equals the 5500 between the webs, where less is required. A radius of 150000 passes the
// 34000 minimum, but 600000 of spans exceeds its half circle of about 471000. One bearing given at
// support 2 is refused under the offsets key, whose two derived values no longer match.
INSTANTIATE_TEST_SUITE_P(
    Rules, SteelBoxGirderRefusal,
    ::testing::Values(
        Refusal{"SevenSpans", "[跨径与平面]\n跨径布置=7*20000\n", "[跨径与平面] 跨径布置=7*20000：须为 1 至 6 跨"},
        Refusal{"ShortSpan", "[跨径与平面]\n跨径布置=9000+20000\n", "跨径布置=9000+20000：每跨须在 10000 至 100000 之间"},
        Refusal{"NotANotation", "[跨径与平面]\n跨径布置=25000mm\n", "跨径布置=25000mm：不是间距记法"},
        Refusal{"RadiusTooSmall", "[跨径与平面]\n平曲线半径=30000\n", "平曲线半径=30000：其绝对值须为 0（直线）或不小于顶板宽的 4 倍（34000）"},
        Refusal{"MoreThanHalfCircle", "[跨径与平面]\n跨径布置=6*100000\n平曲线半径=-150000\n", "平曲线半径=-150000：过小"},
        Refusal{"ThinPlate", "[板厚(mm)]\n顶板=4\n", "[板厚(mm)] 顶板=4：须在 6 至 60 之间"},
        Refusal{"ThinZone", "[板厚(mm)]\n加厚区=12\n", "加厚区=12：须不小于顶板与底板厚度"},
        Refusal{"ZeroHeight", "[断面尺寸(mm)]\n梁高=0\n", "梁高=0：须在 1500 至 4000 之间"},
        Refusal{"ShallowForOpening", "[断面尺寸(mm)]\n梁高=1600\n", "梁高=1600：过小：横隔板人孔及其加劲板须低于顶板加劲肋，梁高须不小于 1651"},
        Refusal{"UnequalCantilevers", "[断面尺寸(mm)]\n右悬臂=1400\n", "右悬臂=1400：须与左悬臂相等"},
        Refusal{"NarrowBox", "[断面尺寸(mm)]\n顶板宽=8000\n", "顶板宽=8000：减去两侧悬臂后的箱宽须不小于 5300"},
        Refusal{"BottomNotTheBox", "[断面尺寸(mm)]\n底板宽=5500\n", "底板宽=5500：须等于顶板宽减两侧悬臂加两倍底板外伸（5600）"},
        Refusal{"DiaphragmTotal", "[横隔板布置]\n第1跨=470+1000+9*2500+1030\n", "第1跨=470+1000+9*2500+1030：各间距之和须等于该跨减梁端间隙（24970）"},
        Refusal{"InteriorTotal", "[横隔板布置]\n第2跨=1000+11*2500+1470\n", "第2跨=1000+11*2500+1470：各间距之和须等于该跨（30000）"},
        Refusal{"DiaphragmBeyondSpans", "[横隔板布置]\n第4跨=30000\n", "第4跨=30000：跨径布置只有 3 跨"},
        Refusal{"StiffenerPastCantilever", "[断面加劲肋(mm)]\n左悬臂球扁钢=600+3*300\n", "左悬臂球扁钢=600+3*300：须在左悬臂内"},
        Refusal{"StiffenerPastHalf", "[断面加劲肋(mm)]\n底板右半箱扁钢=10*300\n", "底板右半箱扁钢=10*300：须在半箱之内"},
        Refusal{"PlanNotFilling", "[平面加劲肋(mm)]\n顶板左半箱=325+7*300\n", "顶板左半箱=325+7*300：各间距之和须等于所铺的宽度（2750）"},
        Refusal{"UnknownBearing", "[支座型号]\n1号支点=LSPZ2500GD+XYZ\n", "1号支点=LSPZ2500GD+XYZ：支座型号未知"},
        Refusal{"BearingsAndOffsets", "[支座型号]\n2号支点=LSPZ2500DX\n", "[支座间距(mm)] 2号支点=600+4300：间距个数须与该支点的支座个数（1）相同"},
        Refusal{"BearingOffLine", "[支座间距(mm)]\n0号支点=600+4900\n", "0号支点=600+4900：各间距之和须小于两腹板线的间距（5500）"},
        Refusal{"ZonesMeet", "[跨径与平面]\n跨径布置=20000+10000+20000\n[加厚区长度(mm)]\n支点前=7500\n", "支点前=7500：加厚区须留在第2跨之内并互不相接（该跨可用 10000）"},
        Refusal{"CamberTotal", "[预拱度]\n第1跨测点间距=500+1000+2000+8*2500+1000\n", "第1跨测点间距=500+1000+2000+8*2500+1000：各间距之和须等于该跨（25000）"},
        Refusal{"CamberCount", "[预拱度]\n第2跨拱度=0.4+0.0\n", "第2跨拱度=0.4+0.0：个数须与测点个数（13）相同"},
        Refusal{"Prefix", "[跨径与平面]\n里程冠号=ek1\n", "里程冠号=ek1：须为至多 4 个大写字母"},
        Refusal{"NegativeStation", "[跨径与平面]\n起点里程(m)=-1\n", "起点里程(m)=-1：须在 0 至 9999999 之间"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(SteelBoxGirderFile, EveryOffenceInOneRun) {
    const Read r = ReadText("[断面尺寸(mm)]\n梁高=abc\n右悬臂=1400\n[板厚(mm)]\n腹板=100\n"
                            "[支座型号]\n0号支点=Q\n");
    ASSERT_TRUE(r.refused);
    size_t lines = 0;
    for (char c : r.refusals) lines += c == '\n';
    // One line for each of the four bad values. The exact count also shows that a refused value
    // sets off no further refusals, such as an offset count for the unknown bearing.
    EXPECT_EQ(lines, 4u) << r.refusals;
    EXPECT_NE(r.refusals.find("梁高=abc：不是数值"), std::string::npos);
    EXPECT_NE(r.refusals.find("腹板=100：须在 6 至 60 之间"), std::string::npos);
}

}  // namespace
}  // namespace bridge
