// The slab's reinforcement schedule: the seven bar items, their shape sketches, the quantity
// report on the console, the three quantity tables and the notes.
//
// The item data are constants of the sheet, not counted from its geometry (with the fixed
// inputs the counts match it); they use the global bar types, not the sheet's own.
#include "drawings/slab/slab_bridge.h"

#include "members/bar_schedule.h"
#include "members/bar_sketch.h"
#include "platform/console_streams.h"

#include <iterator>
#include <limits>

namespace bridge {
namespace {

// The concrete quantity of the slab, the extra column of every quantity table. The texts of the
// sheet are plain literals, so that loading the program allocates nothing that could fail
// before it can report.
constexpr const char* kConcreteTexts[] = {"C40混凝土(m\\U+00B3)", "9.78"};

// The tables hang this far below the elevation's slab underside, side by side.
constexpr double kTablesBelowSlab = 1300.0;
constexpr double kDiameterTableX = 3500.0;
constexpr double kGradeTableX = 6200.0;
constexpr double kTableRowHeight = 5.0;

// The sketches lie about this point, O + (4000, 2500).
constexpr double kSketchesRight = 4000.0;
constexpr double kSketchesUp = 2500.0;
constexpr double kMillimetresPerCentimetre = 10.0;
constexpr double kLongestDrawnBar = 980.0;  // longer bars are drawn shortened with a break
constexpr double kCalloutRise = 8.0;        // of the callout leaders, in drawing scales
// The legged, bent and stirrup sketches are drawn at this scale whatever the sheet's.
constexpr int kSketchScale = 25;

constexpr const char* kNoteLines[] = {
    "1.图中尺寸均以厘米计。",
    "2.桥面系预埋件未在本图示出，详见另图。",
    "3.腹板箍筋必须保证完整闭合，并在端部折成90%%d角。",
};

std::vector<RebarItem> SlabBarItems(const BarTypes& bars) {
    return {
        RebarItem("N1", bars.HPB300_10, 590.0, 50),  RebarItem("N2", bars.HRB400_25, 590.0, 44),
        RebarItem("N3", bars.HPB300_8, 590.0, 8),    RebarItem("N4", bars.HRB400_12, 504.2, 49),
        RebarItem("N5", bars.HRB400_12, 453.7, 49),  RebarItem("N6", bars.HRB400_12, 48.0, 98),
        RebarItem("N7", bars.HPB300_10, 106.0, 539),
    };
}

// How far right a block whose extent begins at `left` must move to stand `gap` clear of a block
// that ends at `reached`: not at all when the two do not overlap (touching is no overlap).
double ShiftClearOf(double left, double reached, double gap) {
    return left < reached ? reached + gap - left : 0.0;
}

template <typename Map>
void AppendEntries(std::vector<WeightEntry>& entries, const Map& weights) {
    for (const auto& [label, weight] : weights) entries.emplace_back(label, weight);
}

// "<kind><label>的工程量为：<weight>kg", the weight in the stream's default format.
template <typename Map>
void PrintWeights(const char* kind, const Map& weights) {
    for (const auto& [label, weight] : weights) {
        platform::Out() << kind << label << "的工程量为：" << weight << "kg" << std::endl;
    }
}

}  // namespace

void SlabBridgeDrawing::BuildSchedule() {
    barItems_ = SlabBarItems(Globals().bars);
    BuildBarSketches();
    PrintQuantityReport();
    BuildQuantityTables();
    BuildNotes();
}

// The straight bars N1 to N3 with the sheet's annotation style and scale; the legged bars N4
// and N5, the bent bar N6 and the stirrup N7 with the global style "标注" at the sketch scale.
void SlabBridgeDrawing::BuildBarSketches() {
    const DL_PointData p0 = origin_ + DL_PointData(kSketchesRight, kSketchesUp, 0);
    const int s = dimensionStyle_.drawingScale;
    const auto straight = [&](const DL_PointData& at, const RebarItem& item) {
        straightSketches_.emplace_back(at, item.Length() * kMillimetresPerCentimetre, item,
                                       AnnotationStyle(), s, kLongestDrawnBar, kCalloutRise);
    };
    straight(p0, barItems_[0]);
    straight(p0 + DL_PointData(0, -600, 0), barItems_[1]);
    straight(p0 + DL_PointData(1500, -600, 0), barItems_[2]);

    const DL_StyleData& global = Globals().styles.annotation;
    leggedSketches_.emplace_back(p0 + DL_PointData(1500, 0, 0), 4922, 60, barItems_[3], global,
                                 kSketchScale, false, kLongestDrawnBar, kCalloutRise);
    leggedSketches_.emplace_back(p0 + DL_PointData(1500, -1200, 0), 4337, 100, barItems_[4],
                                 global, kSketchScale, true, kLongestDrawnBar, kCalloutRise);
    bentSketches_.emplace_back(p0 + DL_PointData(700, -1350, 0), std::vector<double>{60, 420}, 80,
                               300, kBentDownSlopingLeft, barItems_[5], global, kSketchScale);
    hookedSketches_.emplace_back(p0 + DL_PointData(1500, -1750, 0),
                                 std::vector<double>{235, 295, 100}, kLappedStirrup, barItems_[6],
                                 global, kSketchScale);
}

void SlabBridgeDrawing::PrintQuantityReport() const {
    const WeightMap grades = WeightByGrade(barItems_);
    std::vector<WeightEntry> gradeEntries;
    AppendEntries(gradeEntries, grades);
    for (const WeightEntry& entry : gradeEntries) {
        platform::Out() << entry.Label() << " " << entry.WeightText() << std::endl;
    }
    platform::Out() << "钢筋的详细信息：" << std::endl;
    PrintWeights("光圆钢筋:", PlainBarWeightsByDiameter(barItems_));
    PrintWeights("带肋钢筋:", RibbedBarWeightsByDiameter(barItems_));
    PrintWeights("汇总钢筋:", grades);
}

// The rebar list, the weights by diameter (plain bars before ribbed ones) and by grade.
void SlabBridgeDrawing::BuildQuantityTables() {
    std::vector<WeightEntry> diameterEntries;
    AppendEntries(diameterEntries, PlainBarWeightsByDiameter(barItems_));
    AppendEntries(diameterEntries, RibbedBarWeightsByDiameter(barItems_));
    std::vector<WeightEntry> gradeEntries;
    AppendEntries(gradeEntries, WeightByGrade(barItems_));

    const DL_StyleData& title = textStyles_[kSlabTitleStyle];
    const DL_StyleData& table = textStyles_[kSlabSubtitleStyle];
    const double y = -(dimensions_[kSlabThickness] + kTablesBelowSlab);
    const DL_PointData& h0 = h_[0];
    const std::vector<std::string> concrete(std::begin(kConcreteTexts), std::end(kConcreteTexts));
    quantityTables_.emplace_back("工程数量详表", scale_, barItems_, concrete,
                                 h0 + DL_PointData(0, y, 0), kTableRowHeight, title, table);
    quantityTables_.emplace_back("工程数量表汇总", scale_, kDiameterSummary, diameterEntries,
                                 concrete, h0 + DL_PointData(kDiameterTableX, y, 0),
                                 kTableRowHeight, title, table);
    quantityTables_.emplace_back("汇总表", scale_, kGradeSummary, gradeEntries, concrete,
                                 h0 + DL_PointData(kGradeTableX, y, 0), kTableRowHeight, title,
                                 table);
}

void SlabBridgeDrawing::BuildNotes() {
    const DL_PointData position = origin_ + DL_PointData(1.1 * dimensions_[kSpan], -2000, 0);
    const std::vector<std::string> lines(std::begin(kNoteLines), std::end(kNoteLines));
    notes_.emplace_back(position, textStyles_[kSlabSubtitleStyle], scale_, lines);
}

// The tables stand at fixed points but their widths follow the configuration's text heights and
// width factor, so wide texts would lay one table over the next and the last over the notes.
// The bottom row is therefore laid out from left to right: each block keeps its place unless it
// overlaps the block before it, and then moves right, whole, to stand one table row height
// clear of that block's right edge. Where nothing overlaps, nothing moves.
//
// Overlap is judged along x alone: two blocks overlap when their x-extents do, as if each
// spanned the whole height of the row, so blocks kept apart here are apart whatever their
// heights. A table's extent is TitledTable::Extent, from its outline and its title as built.
// The notes' extent begins at their insertion point, the top-left corner of their MTEXT, left
// of which they write nothing; they come last, so their right edge plays no part.
void SlabBridgeDrawing::LayOutBottomRow() {
    const double gap = ScaleTimes(kTableRowHeight);
    double reached = -std::numeric_limits<double>::infinity();  // nothing left of the first
    for (TitledTable& table : quantityTables_) {
        const double shift = ShiftClearOf(table.Extent().left, reached, gap);
        if (shift != 0.0) table.Translate(DL_PointData(shift, 0, 0));
        reached = table.Extent().right;
    }
    for (DrawingNotes& notes : notes_) {
        const double shift = ShiftClearOf(notes.Position().x, reached, gap);
        if (shift != 0.0) notes.Translate(DL_PointData(shift, 0, 0));
    }
}

}  // namespace bridge
