/*
 * Turns the values of a parameter file into slab inputs and refuses, under the key at fault, those
 * that do not make a slab. ReadSlabBridgeInputs drives it: values are read over a copy of the
 * fixed slab, each is held to its range, the spacing notations left out are derived, and last the
 * values are checked against one another. A value out of range ends the run early, because the
 * later steps divide by these values and size lists from them. The ParameterReads object passes
 * through the steps and gathers the refusals; the returned inputs carry no sign of one.
 */
#include "drawings/slab/slab_parameters.h"

#include "geometry/spacing_notation.h"
#include "members/rebar.h"

#include <cmath>
#include <vector>

namespace bridge {
namespace {

constexpr char kDimensions[] = "尺寸(mm)";
constexpr char kCovers[] = "保护层(mm)";
constexpr char kDiameters[] = "钢筋直径(mm)";
constexpr char kGrades[] = "钢筋等级";
constexpr char kLayout[] = "钢筋布置(mm)";

// The order is that of the indices into SlabDimensions: ReadDimensions fills d[i] from key i,
// while the checks look keys up as kDimensionKeys[kSpan] and so on. Moving an entry alone would
// read a value into the wrong dimension. The cover and bar keys are tied to their indices in the
// same way.
constexpr const char* kDimensionKeys[] = {"跨径",     "板长",         "端部间隙",     "桥宽",
                                          "板厚",     "悬臂长度",     "悬臂根部厚度", "悬臂端部厚度"};
constexpr const char* kCoverKeys[] = {"顶面", "底面", "侧面", "悬臂底面"};
// Used under two sections: the same key names a bar's diameter in one and its grade in the other.
constexpr const char* kBarKeys[] = {"底层主筋",   "顶层钢筋", "悬臂底层钢筋", "顶层横向钢筋",
                                    "U形钢筋",    "悬臂横向钢筋", "箍筋"};
constexpr char kTopSpacingKey[] = "顶层钢筋间距";
constexpr char kBottomSpacingKey[] = "底层钢筋间距";
constexpr char kCantileverSpacingKey[] = "悬臂钢筋间距";
constexpr char kRemainderKey[] = "最小余量";
constexpr char kBarEndCoverKey[] = "主筋端部保护层";
constexpr char kCantileverEndCoverKey[] = "悬臂钢筋端部保护层";
constexpr char kFirstTransverseKey[] = "首道横向钢筋距板端";
constexpr char kStirrupSpacingKey[] = "箍筋布置";
constexpr char kTransverseSpacingKey[] = "横向钢筋布置";

// Lengths that should agree are taken as agreeing within this, so that decimals in the file
// (0.1 has no exact double) never refuse a slab.
constexpr double kAgreement = 0.01;

// Stirrups stand at most this far apart in the derived middle zone (a whole number of bottom
// spacings), and the derived transverse bars at these steps.
constexpr double kLongestStirrupStep = 400.0;
constexpr double kDenseTransverseStep = 100.0;
constexpr double kMiddleTransverseStep = 150.0;

// The ranges a value must lie in, both ends included.
struct Range {
    double low;
    double high;
};
constexpr Range kSpanRange{2000, 30000};
constexpr Range kEndGapRange{10, 500};
constexpr Range kWidthRange{2000, 15000};
constexpr Range kThicknessRange{250, 1000};
constexpr Range kCantileverRange{150, 1500};
constexpr Range kCantileverThicknessRange{80, 1000};
constexpr Range kCoverRange{20, 100};
constexpr Range kSpacingRange{50, 500};
constexpr Range kRemainderRange{40, 500};
constexpr Range kEndCoverRange{20, 100};
constexpr Range kFirstTransverseRange{20, 200};

std::string Text(double value) { return ParameterNumberText(value); }

std::string RangeRule(const Range& range) {
    return "须在 " + Text(range.low) + " 到 " + Text(range.high) + " 之间";
}

// A NaN fails both comparisons and so counts as out of range.
bool InRange(double value, const Range& range) { return value >= range.low && value <= range.high; }

bool CheckRange(ParameterReads& reads, const char* section, const char* key, double value,
                const Range& range) {
    if (InRange(value, range)) return true;
    reads.Refuse(section, key, RangeRule(range));
    return false;
}

// Equal runs joined as "count*value", the values as the file would write them, so that the
// text reads back to exactly these values.
std::string NotationText(const std::vector<double>& values) {
    // For example {100, 100, 150} becomes "2*100+150". Runs are found by exact equality, so values
    // that differ only by rounding stay separate terms.
    std::string text;
    for (size_t i = 0; i < values.size();) {
        size_t end = i;
        while (end < values.size() && values[end] == values[i]) ++end;
        if (!text.empty()) text += "+";
        if (end - i > 1) text += std::to_string(end - i) + "*";
        text += Text(values[i]);
        i = end;
    }
    return text;
}

double Sum(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) sum += v;
    return sum;
}

// The stretch of the bottom bar row, between the first and the last bottom bar.
double BottomRowLength(const SlabBridgeInputs& in) {
    // A width of 6500 with cantilevers of 1000 and side covers of 50 gives 6500 - 2 × 1050 = 4400.
    // Wide cantilevers on a narrow slab can make this zero or negative even when each value is in
    // range; CheckTies refuses that.
    return in.dimensions[kSlabWidth] -
           2.0 * (in.dimensions[kCantileverLength] + in.covers[kSideCover]);
}

// The length the stirrup notation has to add up to. With the row of 4400 and a bottom spacing of
// 100 it is 4300.
double StirrupRowLength(const SlabBridgeInputs& in) {
    return BottomRowLength(in) - in.layout.bottomSpacing;
}

// A slab of 5920 with its first transverse bar 50 from each end leaves 5820 for the notation to
// fill.
double TransverseRowLength(const SlabBridgeInputs& in) {
    return in.dimensions[kSlabLength] - 2.0 * in.layout.firstTransverseBar;
}

// Half the outer diameter, the size that decides whether bars fit; the anchorage length below goes
// by Diameter() instead.
double Radius(const SlabBridgeInputs& in, int bar) { return in.barTypes[bar].OuterDiameter() / 2.0; }

// Depths below the slab top of what the section places on the cantilever's underside (the
// drawing's own construction, in closed form): the bars under the cantilever at its tip and at
// its root (the root's are taken where the bottom row begins), and the anchorage end of the
// bent top bar, 30 bar diameters on from the root face.
struct CantileverDepths {
    double tipBars;
    double rootBars;
    double anchorageEnd;
};

// Divides by the cantilever length, so it may run only after CheckRanges has accepted that length.
// The x of barsAt is measured inward from the cantilever's tip.
CantileverDepths CantileverBarDepths(const SlabBridgeInputs& in) {
    const double length = in.dimensions[kCantileverLength];
    const double root = in.dimensions[kCantileverRootThickness];
    const double tip = in.dimensions[kCantileverTipThickness];
    const double side = in.covers[kSideCover];
    const double under = in.covers[kCantileverBottomCover];
    const double slope = (root - tip) / length;
    // Covers and bar offsets are measured square to the sloping underside; multiplying by the
    // secant turns them into vertical depths. With a root of 400, a tip of 200 and a length of
    // 1000 the slope is 0.2 and the secant about 1.0198, so a cover of 40 takes up 40.8
    // vertically.
    const double secant = std::sqrt(1.0 + slope * slope);
    // In the same cantilever with a side cover of 50, the tip bars lie at 200 + 10 - 40.8 = 169.2
    // and the root bars, taken at x = 1050, at 400 + 10 - 40.8 = 369.2.
    const auto barsAt = [&](double x) { return tip + slope * x - under * secant; };
    const double legOffset =
        (Radius(in, kCantileverBottomBar) + Radius(in, kCantileverTransverseBar)) * secant;
    // The anchorage runs along the slope, so it sinks by its length times slope / secant. With a
    // diameter of 12 it is 360 long and sinks 70.6; radii of 5 and 6 add 11.2, and the end lies at
    // 359.2 + 11.2 + 70.6 = 441.0.
    const double anchorage = 30.0 * in.barTypes[kCantileverTransverseBar].Diameter();
    return {barsAt(side), barsAt(length + side),
            barsAt(length) + legOffset + anchorage * slope / secant};
}

void ReadDimensions(ParameterReads& reads, SlabDimensions& d) {
    const SlabDimensions fixed = FixedSlabBridgeInputs().dimensions;
    for (int i = 0; i < 8; ++i) d[i] = reads.Number(kDimensions, kDimensionKeys[i], fixed[i]);
    // The loop has put the fixed slab's length here, which would not suit another span. It is
    // replaced only after the loop, when the span and end gap are both known: 6000 - 2 × 40 =
    // 5920.
    if (!reads.Given(kDimensions, kDimensionKeys[kSlabLength])) {
        d[kSlabLength] = d[kSpan] - 2.0 * d[kEndGap];
        reads.TakeDerived(kDimensions, kDimensionKeys[kSlabLength], Text(d[kSlabLength]));
    }
}

// Diameters the bar tables hold and grades HPB300 or HRB400, all diameters first as the file
// lists them; a bar refused keeps its fixed type.
void ReadBars(ParameterReads& reads, SlabBarTypes& bars) {
    const SlabBarTypes fixed = FixedSlabBridgeInputs().barTypes;
    double diameters[7];
    std::string grades[7];
    for (int i = 0; i < 7; ++i) diameters[i] = reads.Number(kDiameters, kBarKeys[i], fixed[i].Diameter());
    for (int i = 0; i < 7; ++i) grades[i] = reads.Text(kGrades, kBarKeys[i], fixed[i].Grade());
    bool accepted[7];
    for (int i = 0; i < 7; ++i) {
        const double d = diameters[i];
        // The order of these tests matters. The whole-number and 1 to 100 tests come before the
        // cast to int, which is undefined for a double that int cannot hold, and they also stop a
        // NaN. A unit weight of zero then marks a diameter the tables do not hold. The plain grade
        // serves for this lookup whatever grade was given.
        accepted[i] = d == std::floor(d) && d >= 1.0 && d <= 100.0 &&
                      RebarType(static_cast<int>(d), kPlainGrade).UnitWeight() != 0.0;
        if (!accepted[i]) {
            reads.Refuse(kDiameters, kBarKeys[i], "须为钢筋表中的直径：6、8、10、12、14、16、18、20、22、25、28、32");
        }
    }
    for (int i = 0; i < 7; ++i) {
        if (grades[i] != kPlainGrade && grades[i] != kRibbedGrade) {
            reads.Refuse(kGrades, kBarKeys[i], "须为 HPB300 或 HRB400");
            // A bad grade also drops a good diameter: the next loop takes the fixed type whole,
            // never a mix of given and fixed parts.
            accepted[i] = false;
        }
    }
    for (int i = 0; i < 7; ++i) {
        bars[i] = accepted[i] ? RebarType(static_cast<int>(diameters[i]), grades[i]) : fixed[i];
    }
}

// Whether each notation was read as one (a refused notation stands at its fixed value, which
// the ties do not check).
struct NotationsRead {
    bool stirrups;
    bool transverseBars;
};

NotationsRead ReadLayout(ParameterReads& reads, SlabLayout& l) {
    const SlabLayout fixed = FixedSlabBridgeInputs().layout;
    l.topSpacing = reads.Number(kLayout, kTopSpacingKey, fixed.topSpacing);
    l.bottomSpacing = reads.Number(kLayout, kBottomSpacingKey, fixed.bottomSpacing);
    l.cantileverSpacing = reads.Number(kLayout, kCantileverSpacingKey, fixed.cantileverSpacing);
    l.smallestRemainder = reads.Number(kLayout, kRemainderKey, fixed.smallestRemainder);
    l.barEndCover = reads.Number(kLayout, kBarEndCoverKey, fixed.barEndCover);
    l.cantileverBarEndCover = reads.Number(kLayout, kCantileverEndCoverKey, fixed.cantileverBarEndCover);
    l.firstTransverseBar = reads.Number(kLayout, kFirstTransverseKey, fixed.firstTransverseBar);
    NotationsRead read{};
    // Notation returns a value whether or not it refused the text, so a refusal is recognised by
    // the count having grown across the call. The count is taken afresh before the second
    // notation, or a refusal of the first would be charged to both.
    size_t refusals = reads.RefusalCount();
    l.stirrupSpacing = reads.Notation(kLayout, kStirrupSpacingKey, fixed.stirrupSpacing);
    read.stirrups = reads.RefusalCount() == refusals;
    refusals = reads.RefusalCount();
    l.transverseBarSpacing = reads.Notation(kLayout, kTransverseSpacingKey, fixed.transverseBarSpacing);
    read.transverseBars = reads.RefusalCount() == refusals;
    return read;
}

// Each value on its own: the ranges. Returns whether all lie in them (the ties and the
// derivations need values that do).
bool CheckRanges(ParameterReads& reads, const SlabBridgeInputs& in) {
    const SlabDimensions& d = in.dimensions;
    const SlabLayout& l = in.layout;
    const struct {
        const char* section;
        const char* key;
        double value;
        Range range;
    } checks[] = {
        {kDimensions, kDimensionKeys[kSpan], d[kSpan], kSpanRange},
        {kDimensions, kDimensionKeys[kEndGap], d[kEndGap], kEndGapRange},
        {kDimensions, kDimensionKeys[kSlabWidth], d[kSlabWidth], kWidthRange},
        {kDimensions, kDimensionKeys[kSlabThickness], d[kSlabThickness], kThicknessRange},
        {kDimensions, kDimensionKeys[kCantileverLength], d[kCantileverLength], kCantileverRange},
        {kDimensions, kDimensionKeys[kCantileverRootThickness], d[kCantileverRootThickness],
         kCantileverThicknessRange},
        {kDimensions, kDimensionKeys[kCantileverTipThickness], d[kCantileverTipThickness],
         kCantileverThicknessRange},
        {kCovers, kCoverKeys[kTopCover], in.covers[kTopCover], kCoverRange},
        {kCovers, kCoverKeys[kBottomCover], in.covers[kBottomCover], kCoverRange},
        {kCovers, kCoverKeys[kSideCover], in.covers[kSideCover], kCoverRange},
        {kCovers, kCoverKeys[kCantileverBottomCover], in.covers[kCantileverBottomCover], kCoverRange},
        {kLayout, kTopSpacingKey, l.topSpacing, kSpacingRange},
        {kLayout, kBottomSpacingKey, l.bottomSpacing, kSpacingRange},
        {kLayout, kCantileverSpacingKey, l.cantileverSpacing, kSpacingRange},
        {kLayout, kRemainderKey, l.smallestRemainder, kRemainderRange},
        {kLayout, kBarEndCoverKey, l.barEndCover, kEndCoverRange},
        {kLayout, kCantileverEndCoverKey, l.cantileverBarEndCover, kEndCoverRange},
        {kLayout, kFirstTransverseKey, l.firstTransverseBar, kFirstTransverseRange},
    };
    bool all = true;
    // CheckRange stands before `&& all` so that it runs for each entry. The other way round, the
    // first failure would short-circuit the rest and their refusals would go unreported.
    for (const auto& c : checks) all = CheckRange(reads, c.section, c.key, c.value, c.range) && all;
    // The slab length has no range of its own, since the tie to span and end gaps fixes it. The
    // negated comparison refuses a NaN as well.
    if (!(d[kSlabLength] > 0.0)) {
        reads.Refuse(kDimensions, kDimensionKeys[kSlabLength], "须大于 0");
        all = false;
    }
    return all;
}

void CheckStirrupSpacing(ParameterReads& reads, const SlabBridgeInputs& in);
void CheckTransverseBarSpacing(ParameterReads& reads, const SlabBridgeInputs& in);

// The values against one another; every value lies in its range.
void CheckTies(ParameterReads& reads, const SlabBridgeInputs& in, NotationsRead notations) {
    const SlabDimensions& d = in.dimensions;
    const SlabLayout& l = in.layout;
    // A derived slab length meets this by construction; the tie is there for a length given in the
    // file.
    if (std::fabs(d[kSlabLength] + 2.0 * d[kEndGap] - d[kSpan]) > kAgreement) {
        reads.Refuse(kDimensions, kDimensionKeys[kSlabLength],
                     "板长 + 2 × 端部间隙须等于跨径 " + Text(d[kSpan]));
    }
    if (d[kCantileverTipThickness] >= d[kCantileverRootThickness]) {
        reads.Refuse(kDimensions, kDimensionKeys[kCantileverTipThickness],
                     "须小于悬臂根部厚度 " + Text(d[kCantileverRootThickness]));
    }
    if (d[kCantileverRootThickness] >= d[kSlabThickness]) {
        reads.Refuse(kDimensions, kDimensionKeys[kCantileverRootThickness],
                     "须小于板厚 " + Text(d[kSlabThickness]));
    }
    if (l.smallestRemainder >= std::fmin(l.topSpacing, std::fmin(l.bottomSpacing, l.cantileverSpacing))) {
        reads.Refuse(kLayout, kRemainderKey, "须小于顶层、底层与悬臂钢筋间距");
    }

    // Covers to the bar centres that leave room for the bars: the transverse bars pass outside
    // the longitudinal ones, whole.
    const double r0 = Radius(in, kBottomMainBar), r1 = Radius(in, kTopBar);
    const double r2 = Radius(in, kCantileverBottomBar);
    // Covers run to the centre of the longitudinal bar, so the room needed is that bar's radius
    // plus the whole transverse bar outside it. Outer diameters of 10 and 12 need a cover of 5 +
    // 12 = 17.
    const double topRoom = r1 + in.barTypes[kTopTransverseBar].OuterDiameter();
    const double bottomRoom = r0 + in.barTypes[kUBar].OuterDiameter();
    const double underRoom = r2 + in.barTypes[kCantileverTransverseBar].OuterDiameter();
    const auto room = [&](const char* key, double cover, double needed, const char* what) {
        if (cover < needed) {
            reads.Refuse(kCovers, key, std::string("须不小于 ") + Text(needed) + "，容下" + what);
        }
    };
    room(kCoverKeys[kTopCover], in.covers[kTopCover], topRoom, "顶层钢筋半径与其外的顶层横向钢筋");
    room(kCoverKeys[kBottomCover], in.covers[kBottomCover], bottomRoom, "底层主筋半径与其外的U形钢筋");
    // The side cover places both the top bars and the bars under the cantilever, so it must
    // satisfy the larger of the two needs.
    room(kCoverKeys[kSideCover], in.covers[kSideCover], std::fmax(topRoom, underRoom),
         "边上钢筋半径与其外的横向钢筋");
    room(kCoverKeys[kCantileverBottomCover], in.covers[kCantileverBottomCover], underRoom,
         "悬臂底层钢筋半径与其外的悬臂横向钢筋");

    // Where the bars lie in the cantilever, for a cantilever that tapers within the slab.
    const double top = in.covers[kTopCover];
    // Depths here are measured down from the slab top, as in CantileverDepths, so a larger number
    // lies lower. A thickness of 500 with a bottom cover of 50 puts the bottom bars at 450.
    const double bottomBars = d[kSlabThickness] - in.covers[kBottomCover];
    const CantileverDepths cantilever = CantileverBarDepths(in);
    // Without this taper the slab has already been refused above, and the depths would only add
    // misleading refusals to it.
    const bool tapers = d[kCantileverTipThickness] < d[kCantileverRootThickness] &&
                        d[kCantileverRootThickness] < d[kSlabThickness];
    // Two bars just touch when their centres are the sum of their radii apart. Tip bars at 169.2
    // under a top cover of 40 leave 129.2 between centres.
    if (tapers && cantilever.tipBars - top < r1 + r2) {
        reads.Refuse(kDimensions, kDimensionKeys[kCantileverTipThickness],
                     "过薄：悬臂端部的悬臂底层钢筋须在顶层钢筋之下，两者中心距须不小于 " + Text(r1 + r2));
    }
    if (tapers && bottomBars - cantilever.rootBars < r0 + r2) {
        reads.Refuse(kDimensions, kDimensionKeys[kSlabThickness],
                     "过薄：底层主筋须在悬臂根部的悬臂底层钢筋之下，两者中心距须不小于 " + Text(r0 + r2));
    }
    // Compares the centre of the anchorage end with the bottom bar centres, without their radii:
    // an end at 441.0 passes above bars at 450.
    if (tapers && cantilever.anchorageEnd >= bottomBars) {
        reads.Refuse(kDimensions, kDimensionKeys[kSlabThickness],
                     "过薄：悬臂横向钢筋伸入板内 30 倍直径的锚固段末端须在底层主筋之上");
    }

    // The stirrups stand on the bottom bars, which must then fill their row at whole spacings.
    const double bottomRow = BottomRowLength(in);
    const double spacings = bottomRow / l.bottomSpacing;
    // Tested first because a row this short, or negative, has no place for stirrups. From two
    // spacings upward the stirrup row is at least one spacing long, so DerivedStirrupSpacing has
    // returned a notation.
    if (bottomRow < 2.0 * l.bottomSpacing) {
        reads.Refuse(kDimensions, kDimensionKeys[kSlabWidth],
                     "过窄：桥宽 - 2 × (悬臂长度 + 侧面保护层) 须不小于 2 × 底层钢筋间距");
    } else if (std::fabs(spacings - std::round(spacings)) * l.bottomSpacing > kAgreement) {
        // The distance from the nearest whole count is multiplied back by the spacing, so the
        // tolerance is a length. A row of 4400 at 100 gives 44 and passes; at 150 it gives 29.33,
        // which is 50 mm off.
        reads.Refuse(kLayout, kBottomSpacingKey,
                     "须使底层主筋按间距排满：桥宽 - 2 × (悬臂长度 + 侧面保护层) = " + Text(bottomRow) +
                         " 须为其整数倍");
    } else if (notations.stirrups) {
        // Reached only when the bottom bars fill their row, since the stirrup steps are measured
        // in bottom spacings.
        CheckStirrupSpacing(reads, in);
    }
    if (notations.transverseBars) CheckTransverseBarSpacing(reads, in);
}

void CheckStirrupSpacing(ParameterReads& reads, const SlabBridgeInputs& in) {
    const SlabLayout& l = in.layout;
    const std::vector<double> stirrups = ParseSpacingNotation(l.stirrupSpacing);
    // The sum and the single steps are judged separately: 43 steps of 100 and 600+8*400+500 both
    // fill a row of 4300.
    if (std::fabs(Sum(stirrups) - StirrupRowLength(in)) > kAgreement) {
        reads.Refuse(kLayout, kStirrupSpacingKey,
                     "各段之和须等于桥宽 - 2 × (悬臂长度 + 侧面保护层) - 底层钢筋间距 = " +
                         Text(StirrupRowLength(in)));
    }
    for (double step : stirrups) {
        const double multiple = step / l.bottomSpacing;
        if (std::fabs(multiple - std::round(multiple)) * l.bottomSpacing > kAgreement) {
            reads.Refuse(kLayout, kStirrupSpacingKey, "每段须为底层钢筋间距的整数倍，使箍筋套住底层主筋");
            // One refusal of this kind is enough for the key, however many steps break the rule.
            break;
        }
    }
}

void CheckTransverseBarSpacing(ParameterReads& reads, const SlabBridgeInputs& in) {
    const SlabLayout& l = in.layout;
    const std::vector<double> transverse = ParseSpacingNotation(l.transverseBarSpacing);
    if (std::fabs(Sum(transverse) - TransverseRowLength(in)) > kAgreement) {
        reads.Refuse(kLayout, kTransverseSpacingKey,
                     "各段之和须等于板长 - 2 × 首道横向钢筋距板端 = " + Text(TransverseRowLength(in)));
    }
    for (double step : transverse) {
        // The sum alone would accept a few very long steps or a sliver, so each step must also lie
        // within the spacing range.
        if (!InRange(step, kSpacingRange)) {
            reads.Refuse(kLayout, kTransverseSpacingKey, "每段" + RangeRule(kSpacingRange));
            break;
        }
    }
}

}  // namespace

std::string DerivedStirrupSpacing(const SlabBridgeInputs& in) {
    const double spacing = in.layout.bottomSpacing;
    // Rounded because the row may miss a whole number of spacings by a decimal's error; from here
    // on the counting is in whole steps.
    const double steps = std::round(StirrupRowLength(in) / spacing);  // in bottom spacings
    // Written as a negation so that NaN is caught too, and infinity by the second test. Both must
    // be stopped before the counts become vector sizes.
    if (!(steps >= 1.0) || !std::isfinite(steps)) return "";
    // At a spacing of 100 this is 4, at 150 it is 2, a step of 300. A spacing above 400 gives
    // zero, which is raised to one so that the division below holds; the middle step is then one
    // spacing.
    const double middle = std::fmax(1.0, std::floor(kLongestStirrupStep / spacing));
    // Two middle steps' worth is set aside for the ends first. With 43 steps and a middle of 4,
    // floor(35 / 4) = 8 middle steps leave 11, split into 6 on the left and 5 on the right:
    // "600+8*400+500". A row shorter than the two ends has no middle zone.
    const double middleSteps = steps >= 2.0 * middle ? std::floor((steps - 2.0 * middle) / middle) : 0.0;
    const double rest = steps - middleSteps * middle;
    const double right = std::floor(rest / 2.0);
    const double left = rest - right;
    std::vector<double> values;
    values.push_back(left * spacing);
    values.insert(values.end(), static_cast<size_t>(middleSteps), middle * spacing);
    // The right step is zero only when the row holds a single spacing; the left step then fills it
    // alone.
    if (right > 0.0) values.push_back(right * spacing);
    return NotationText(values);
}

std::string DerivedTransverseBarSpacing(const SlabBridgeInputs& in) {
    const double length = TransverseRowLength(in);
    if (!(length > 0.0) || !std::isfinite(length)) return "";
    // Dividing by twice the step gives the count that covers about half the row. For 5820 it is
    // round(19.4) = 19, or 2850, which leaves 1485 at each end. Rounding up never makes an end
    // negative.
    const double middleSteps = std::round(length / (2.0 * kMiddleTransverseStep));
    const double end = (length - middleSteps * kMiddleTransverseStep) / 2.0;
    // One full dense step is given up to the remainder, so that no sliver is left over: 1485 gives
    // 13 dense steps and 185 rather than 14 and 85. The result is "13*100+185+19*150+185+13*100".
    // An end shorter than 200 has no dense steps and is all remainder.
    const double denseSteps = std::fmax(0.0, std::floor(end / kDenseTransverseStep) - 1.0);
    const double remainder = end - denseSteps * kDenseTransverseStep;
    std::vector<double> values(static_cast<size_t>(denseSteps), kDenseTransverseStep);
    // The remainder vanishes only when the ends do, as for a row of 150 that one middle step
    // fills.
    if (remainder > 0.0) values.push_back(remainder);
    values.insert(values.end(), static_cast<size_t>(middleSteps), kMiddleTransverseStep);
    if (remainder > 0.0) values.push_back(remainder);
    values.insert(values.end(), static_cast<size_t>(denseSteps), kDenseTransverseStep);
    return NotationText(values);
}

SlabBridgeInputs ReadSlabBridgeInputs(ParameterReads& reads) {
    const SlabBridgeInputs fixed = FixedSlabBridgeInputs();
    SlabBridgeInputs in = fixed;
    ReadDimensions(reads, in.dimensions);
    for (int i = 0; i < 4; ++i) in.covers[i] = reads.Number(kCovers, kCoverKeys[i], fixed.covers[i]);
    ReadBars(reads, in.barTypes);
    const NotationsRead notations = ReadLayout(reads, in.layout);
    // On this return the notations left out still hold the fixed slab's text, so the inputs are
    // not a usable slab. The caller has to look at the refusals in `reads` before drawing from
    // them.
    if (!CheckRanges(reads, in)) return in;

    // Derived only now, from accepted spacings and lengths. CheckTies then parses the derived text
    // and holds it to the same rules as one from the file.
    if (!reads.Given(kLayout, kStirrupSpacingKey)) {
        in.layout.stirrupSpacing = DerivedStirrupSpacing(in);
        reads.TakeDerived(kLayout, kStirrupSpacingKey, in.layout.stirrupSpacing);
    }
    if (!reads.Given(kLayout, kTransverseSpacingKey)) {
        in.layout.transverseBarSpacing = DerivedTransverseBarSpacing(in);
        reads.TakeDerived(kLayout, kTransverseSpacingKey, in.layout.transverseBarSpacing);
    }
    CheckTies(reads, in, notations);
    return in;
}

// Numbers are compared exactly, without kAgreement: a value off by a hair makes it another slab. A
// derived slab length counts as fixed only if it comes out equal to the fixed one.
bool IsFixedSlab(const SlabBridgeInputs& in) {
    const SlabBridgeInputs fixed = FixedSlabBridgeInputs();
    for (int i = 0; i < 7; ++i) {
        if (in.barTypes[i].Diameter() != fixed.barTypes[i].Diameter() ||
            in.barTypes[i].Grade() != fixed.barTypes[i].Grade()) {
            return false;
        }
    }
    const SlabLayout& a = in.layout;
    const SlabLayout& b = fixed.layout;
    // The notations are compared as parsed values, so "2*100" and "100+100" count as the same
    // layout.
    return in.dimensions == fixed.dimensions && in.covers == fixed.covers &&
           a.topSpacing == b.topSpacing && a.bottomSpacing == b.bottomSpacing &&
           a.cantileverSpacing == b.cantileverSpacing && a.smallestRemainder == b.smallestRemainder &&
           a.barEndCover == b.barEndCover && a.cantileverBarEndCover == b.cantileverBarEndCover &&
           a.firstTransverseBar == b.firstTransverseBar &&
           ParseSpacingNotation(a.stirrupSpacing) == ParseSpacingNotation(b.stirrupSpacing) &&
           ParseSpacingNotation(a.transverseBarSpacing) == ParseSpacingNotation(b.transverseBarSpacing) &&
           in.origin.x == fixed.origin.x && in.origin.y == fixed.origin.y && in.origin.z == fixed.origin.z;
}

}  // namespace bridge
