// 板桥数据.ini read into the slab's inputs: what a key left out takes, the two notations derived
// for the slab given (worked out by hand below), and the refusals, every one in one run.
#include "drawings/slab/slab_parameters.h"

#include "geometry/spacing_notation.h"
#include "support/capture_stream.h"

#include <gtest/gtest.h>

#include <iostream>
#include <numeric>
#include <string>

namespace bridge {
namespace {

struct Read {
    SlabBridgeInputs inputs;
    std::string console;  // the refusals, then the taken values
    bool refused;
};

Read ReadText(const std::string& text) {
    const ParameterFile file = ParameterFile::FromText(kSlabParameterFileName, text);
    ParameterReads reads(file);
    Read read{ReadSlabBridgeInputs(reads), "", false};
    read.refused = reads.Refused();
    test::CaptureStream out(std::cout);
    reads.PrintRefusals();
    reads.PrintTakenValues();
    read.console = out.Text();
    return read;
}

TEST(SlabParameters, TheFixedSlabsValuesDeriveTheFixedNotations) {
    const SlabBridgeInputs fixed = FixedSlabBridgeInputs();
    EXPECT_EQ(DerivedStirrupSpacing(fixed), "500+8*400+500");
    EXPECT_EQ(DerivedTransverseBarSpacing(fixed), "13*100+130+20*150+130+13*100");
    EXPECT_TRUE(IsFixedSlab(fixed));
}

// 箍筋布置: the bottom row less one bottom spacing, in bottom spacings k; middle steps of
// u = ⌊400 / spacing⌋ spacings, m = ⌊(k − 2u) / u⌋ of them; the rest halved, the left end
// taking the odd spacing.
TEST(SlabParameters, StirrupsAreDerivedInWholeBottomSpacings) {
    const struct {
        const char* name;
        double width, cantilever, side, spacing;
        const char* stirrups;
    } cases[] = {
        // 5000 − 700 − 100 = 4200: k 42, u 4, m 8, rest 10: 5 + 5.
        {"fixed", 5000, 300, 50, 100, "500+8*400+500"},
        // 7200: k 72, m 16, rest 8: 4 + 4, one run of eighteen.
        {"wide", 8000, 300, 50, 100, "18*400"},
        // 1700: k 17, m 2, rest 9: 5 + 4.
        {"narrow, odd", 2500, 300, 50, 100, "500+3*400"},
        // 4500 − 125 = 4375: k 35, u 3 (375), m 9, rest 8: 4 + 4.
        {"spacing 125", 5200, 300, 50, 125, "500+9*375+500"},
        // A row of three bars: one step.
        {"three bars", 900, 300, 50, 100, "100"},
        // A row of two bars holds no stirrup step (the ties refuse it).
        {"two bars", 800, 300, 50, 100, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlabBridgeInputs in = FixedSlabBridgeInputs();
        in.dimensions[kSlabWidth] = c.width;
        in.dimensions[kCantileverLength] = c.cantilever;
        in.covers[kSideCover] = c.side;
        in.layout.bottomSpacing = c.spacing;
        EXPECT_EQ(DerivedStirrupSpacing(in), c.stirrups);
    }
}

// 横向钢筋布置: L = slab length − 2 × first bar; a middle zone of n = round(L / 300) steps of
// 150; each end R = (L − 150 n) / 2, of ⌊R / 100⌋ − 1 dense steps of 100 and the remainder.
TEST(SlabParameters, TransverseBarsAreDerivedInDenseEndsAndAMiddleZone) {
    const struct {
        const char* name;
        double length, first;
        const char* bars;
    } cases[] = {
        // 5860: n 20 (3000), R 1430: 13 × 100 and 130.
        {"fixed", 5960, 50, "13*100+130+20*150+130+13*100"},
        // 9860: n round(32.87) = 33 (4950), R 2455: 23 × 100 and 155.
        {"10 m span", 9960, 50, "23*100+155+33*150+155+23*100"},
        // 1860: n round(6.2) = 6 (900), R 480: 3 × 100 and 180.
        {"2 m span", 1960, 50, "3*100+180+6*150+180+3*100"},
        // 6000: n 20, R 1500: 14 × 100 and a remainder of 100, one run with them.
        {"remainder of one dense step", 6100, 50, "15*100+20*150+15*100"},
        // 7075: n round(23.58) = 24 (3600), R 1737.5: 16 × 100 and 137.5.
        {"fractional", 7200, 62.5, "16*100+137.5+24*150+137.5+16*100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlabBridgeInputs in = FixedSlabBridgeInputs();
        in.dimensions[kSlabLength] = c.length;
        in.layout.firstTransverseBar = c.first;
        const std::string bars = DerivedTransverseBarSpacing(in);
        EXPECT_EQ(bars, c.bars);
        const std::vector<double> values = ParseSpacingNotation(bars);
        EXPECT_DOUBLE_EQ(std::accumulate(values.begin(), values.end(), 0.0), c.length - 2 * c.first);
    }
}

TEST(SlabParameters, KeysLeftOutTakeTheFixedOrADerivedValueAndAreListed) {
    const Read read = ReadText("[尺寸(mm)]\n跨径=10000\n桥宽=8000\n[钢筋等级]\n箍筋=HRB400\n");
    ASSERT_FALSE(read.refused);
    EXPECT_EQ(read.inputs.dimensions[kSlabLength], 9960);
    EXPECT_EQ(read.inputs.dimensions[kSlabThickness], 350);
    EXPECT_EQ(read.inputs.barTypes[kStirrup].Grade(), "HRB400");
    EXPECT_EQ(read.inputs.layout.stirrupSpacing, "18*400");
    EXPECT_EQ(read.inputs.layout.transverseBarSpacing, "23*100+155+33*150+155+23*100");
    EXPECT_FALSE(IsFixedSlab(read.inputs));
    const std::string line = read.console;
    EXPECT_EQ(line.find("板桥数据.ini 未给出的项按固定值或推算值出图：[尺寸(mm)] 板长=9960（推算），[尺寸(mm)] 端部间隙=20，"), 0u)
        << line;
    EXPECT_NE(line.find("[钢筋直径(mm)] 箍筋=10，[钢筋等级] 底层主筋=HRB400"), std::string::npos) << line;
    EXPECT_EQ(line.find("[钢筋等级] 箍筋="), std::string::npos) << line;  // given
    EXPECT_NE(line.find("[钢筋布置(mm)] 箍筋布置=18*400（推算），[钢筋布置(mm)] 横向钢筋布置="
                        "23*100+155+33*150+155+23*100（推算）\n"),
              std::string::npos)
        << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
}

// The notations written otherwise but meaning the same values are still the fixed slab.
TEST(SlabParameters, TheFixedSlabIsKnownByItsValues) {
    const Read read = ReadText("[钢筋布置(mm)]\n箍筋布置=500 + 4*400 + 4x400 + 500\n");
    ASSERT_FALSE(read.refused) << read.console;
    EXPECT_TRUE(IsFixedSlab(read.inputs));
    EXPECT_FALSE(IsFixedSlab(ReadText("[尺寸(mm)]\n端部间隙=20.5\n").inputs));
}

TEST(SlabParameters, EveryValueThatMakesNoSlabIsRefusedWithItsKeyAndRule) {
    const struct {
        const char* name;
        const char* file;
        const char* refusals;
    } cases[] = {
        {"span out of range", "[尺寸(mm)]\n跨径=1000\n",
         "板桥数据.ini [尺寸(mm)] 跨径=1000：须在 2000 到 30000 之间\n"},
        // Read first, then the ranges: every offending key in one run.
        {"several at once",
         "[尺寸(mm)]\n跨径=6000mm\n板厚=-5\n[钢筋直径(mm)]\n箍筋=9\n[钢筋等级]\n箍筋=HRB335\n"
         "[钢筋布置(mm)]\n横向钢筋布置=100mm\n顶层钢筋间距=0\n",
         "板桥数据.ini [尺寸(mm)] 跨径=6000mm：不是数值\n"
         "板桥数据.ini [钢筋直径(mm)] 箍筋=9：须为钢筋表中的直径：6、8、10、12、14、16、18、20、22、25、28、32\n"
         "板桥数据.ini [钢筋等级] 箍筋=HRB335：须为 HPB300 或 HRB400\n"
         "板桥数据.ini [钢筋布置(mm)] 横向钢筋布置=100mm：不是间距记法（各段以 + 相连，每段为间距或“根数*间距”，"
         "如 13*100+130+13*100）\n"
         "板桥数据.ini [尺寸(mm)] 板厚=-5：须在 250 到 1000 之间\n"
         "板桥数据.ini [钢筋布置(mm)] 顶层钢筋间距=0：须在 50 到 500 之间\n"},
        {"slab length against the span", "[尺寸(mm)]\n板长=5000\n",
         "板桥数据.ini [尺寸(mm)] 板长=5000：板长 + 2 × 端部间隙须等于跨径 6000\n"},
        {"a tip as thick as its root", "[尺寸(mm)]\n悬臂端部厚度=200\n",
         "板桥数据.ini [尺寸(mm)] 悬臂端部厚度=200：须小于悬臂根部厚度 200\n"},
        {"a root as thick as the slab", "[尺寸(mm)]\n板厚=400\n悬臂根部厚度=400\n",
         "板桥数据.ini [尺寸(mm)] 悬臂根部厚度=400：须小于板厚 400\n"},
        {"remainder not below the spacings", "[钢筋布置(mm)]\n最小余量=100\n",
         "板桥数据.ini [钢筋布置(mm)] 最小余量=100：须小于顶层、底层与悬臂钢筋间距\n"},
        // 5 + 18.4: the top bar's radius and the 16 mm transverse bar above it.
        {"a top cover with no room for the bars", "[保护层(mm)]\n顶面=20\n[钢筋直径(mm)]\n顶层横向钢筋=16\n",
         "板桥数据.ini [保护层(mm)] 顶面=20：须不小于 23.4，容下顶层钢筋半径与其外的顶层横向钢筋\n"},
        // The tip bars 100 + 50 × 50 / 300 − 40 × √(1 + 1/36) = 67.78 below the top, the top bars 70.
        {"a tip too thin for its bars",
         "[尺寸(mm)]\n悬臂根部厚度=150\n悬臂端部厚度=100\n[保护层(mm)]\n顶面=70\n",
         "板桥数据.ini [尺寸(mm)] 悬臂端部厚度=100：过薄：悬臂端部的悬臂底层钢筋须在顶层钢筋之下，两者中心距须不小于 9\n"},
        // The anchorage end 262.69 below the top, the bottom bars 250.
        {"a slab too thin for the anchorage", "[尺寸(mm)]\n板厚=300\n",
         "板桥数据.ini [尺寸(mm)] 板厚=300：过薄：悬臂横向钢筋伸入板内 30 倍直径的锚固段末端须在底层主筋之上\n"},
        {"a bottom row of no whole spacings", "[尺寸(mm)]\n桥宽=5050\n",
         "板桥数据.ini [钢筋布置(mm)] 底层钢筋间距=100：须使底层主筋按间距排满：桥宽 - 2 × (悬臂长度 + 侧面保护层) = "
         "4350 须为其整数倍\n"},
        {"a bottom row of one spacing", "[尺寸(mm)]\n桥宽=2000\n悬臂长度=900\n",
         "板桥数据.ini [尺寸(mm)] 桥宽=2000：过窄：桥宽 - 2 × (悬臂长度 + 侧面保护层) 须不小于 2 × 底层钢筋间距\n"},
        {"stirrups of another total", "[钢筋布置(mm)]\n箍筋布置=500+8*400+400\n",
         "板桥数据.ini [钢筋布置(mm)] 箍筋布置=500+8*400+400：各段之和须等于桥宽 - 2 × (悬臂长度 + 侧面保护层) - "
         "底层钢筋间距 = 4200\n"},
        {"stirrups off the bars", "[钢筋布置(mm)]\n箍筋布置=450+8*400+550\n",
         "板桥数据.ini [钢筋布置(mm)] 箍筋布置=450+8*400+550：每段须为底层钢筋间距的整数倍，使箍筋套住底层主筋\n"},
        {"transverse bars of another total", "[钢筋布置(mm)]\n首道横向钢筋距板端=60\n横向钢筋布置=13*100+130+20*150+130+13*100\n",
         "板桥数据.ini [钢筋布置(mm)] 横向钢筋布置=13*100+130+20*150+130+13*100：各段之和须等于板长 - 2 × "
         "首道横向钢筋距板端 = 5840\n"},
        {"a transverse step too long", "[钢筋布置(mm)]\n横向钢筋布置=5860\n",
         "板桥数据.ini [钢筋布置(mm)] 横向钢筋布置=5860：每段须在 50 到 500 之间\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Read read = ReadText(c.file);
        EXPECT_TRUE(read.refused);
        EXPECT_EQ(read.console.substr(0, read.console.find("板桥数据.ini 未给出")), c.refusals);
    }
}

}  // namespace
}  // namespace bridge
