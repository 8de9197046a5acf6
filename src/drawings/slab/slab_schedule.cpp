// The slab's reinforcement schedule: the seven bar items, their shape sketches, the quantity
// report on the console, the three quantity tables and the notes.
//
// For the fixed slab the item data, the sketches' lengths and the concrete quantity are the
// sheet's constants (its counts match the geometry, some lengths do not), on the global bar
// types. Any other slab's are measured from its own section and elevation, by the rules of
// docs/inputs.md, on the slab's bar types.
#include "drawings/slab/slab_bridge.h"
#include "drawings/slab/slab_geometry.h"

#include "members/bar_schedule.h"
#include "members/bar_sketch.h"
#include "geometry/plane_geometry.h"
#include "platform/console_streams.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

namespace bridge {
namespace {

// The concrete quantity of the slab, the extra column of every quantity table. The texts of the
// sheet are plain literals, so that loading the program allocates nothing that could fail
// before it can report.
constexpr char kConcreteHeader[] = "C40混凝土(m\\U+00B3)";
constexpr char kFixedConcrete[] = "9.78";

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

// The stirrups' ends lap this many stirrup diameters past each other.
constexpr double kStirrupLapDiameters = 10.0;

// The fixed slab's sketch lengths, millimetres.
const SlabSketchLengths kFixedSketchLengths{4922, 60, 4337, 100, 60, 420, 80, 300, 235, 295, 100};

// A single length in centimetres as the schedule writes it, to the millimetre.
double Centimetres(double millimetres) { return std::round(millimetres) / kMillimetresPerCentimetre; }

int Count(size_t n) { return static_cast<int>(n); }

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

// The bars as the section draws them: the top bar's run with its legs down to under the tip
// bars (N4), a cantilever bar from that leg along the underside to its anchorage end (N6), the
// U bar (N5), the stirrup round its rectangle with both ends lapped (N7).
SlabSketchLengths SlabBridgeDrawing::MeasuredSketchLengths() const {
    SlabSketchLengths l{};
    l.topBar = Distance(topBarA_, topBarH_);
    l.topBarLeg = Distance(topBarA_, topBarI_);
    l.uBar = Distance(uBarEh_, uBarEi_);
    l.uBarLeg = Distance(uBarEj_, uBarEh_);
    l.cantileverLeg = l.topBarLeg;
    l.cantileverRun = Distance(topBarI_, topBarK_);
    l.cantileverRise = dimensions_[kCantileverRootThickness] - dimensions_[kCantileverTipThickness];
    l.cantileverRunLength = dimensions_[kCantileverLength];
    l.stirrupWidth = StirrupWidth();
    l.stirrupHeight = uBarEj_.y - uBarEh_.y;
    l.stirrupLap = kStirrupLapDiameters * barTypes_[kStirrup].Diameter();
    return l;
}

// Counts from the bar rows, single lengths from the bars as drawn.
std::vector<RebarItem> SlabBridgeDrawing::MeasuredBarItems(const SlabSketchLengths& l) const {
    const double length = dimensions_[kSlabLength];
    const double longitudinal = length - 2.0 * layout_.barEndCover;
    const double cantilever = length - 2.0 * layout_.cantileverBarEndCover;
    const int positions = Count(elevationStirrupLines_.size());
    const int topBars = Count(topLeftDots_.size() + topMiddleDots_.size() + topRightDots_.size());
    const int cantileverBars = Count(leftCantileverDots_.size() + rightCantileverDots_.size());
    const int stirrups = Count(stirrupRectangles_.size());
    const SlabBarTypes& b = barTypes_;
    return {
        RebarItem("N1", b[kTopBar], Centimetres(longitudinal), topBars),
        RebarItem("N2", b[kBottomMainBar], Centimetres(longitudinal), Count(bottomDots_.size())),
        RebarItem("N3", b[kCantileverBottomBar], Centimetres(cantilever), cantileverBars),
        RebarItem("N4", b[kTopTransverseBar], Centimetres(l.topBar + 2.0 * l.topBarLeg), positions),
        RebarItem("N5", b[kUBar], Centimetres(l.uBar + 2.0 * l.uBarLeg), positions),
        RebarItem("N6", b[kCantileverTransverseBar], Centimetres(l.cantileverLeg + l.cantileverRun),
                  2 * positions),
        RebarItem("N7", b[kStirrup],
                  Centimetres(2.0 * (l.stirrupWidth + l.stirrupHeight + l.stirrupLap)),
                  stirrups * positions),
    };
}

// The section's area (the slab between the cantilevers, and the two tapering cantilevers) times
// the slab length, in m³ to two decimals.
std::string SlabBridgeDrawing::MeasuredConcrete() const {
    const SlabDimensions& d = dimensions_;
    const double area = d[kSlabThickness] * (d[kSlabWidth] - 2.0 * d[kCantileverLength]) +
                        d[kCantileverLength] * (d[kCantileverRootThickness] + d[kCantileverTipThickness]);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", area * d[kSlabLength] * 1e-9);
    return text;
}

void SlabBridgeDrawing::BuildSchedule() {
    sketchLengths_ = fixedSlab_ ? kFixedSketchLengths : MeasuredSketchLengths();
    barItems_ = fixedSlab_ ? SlabBarItems(Globals().bars) : MeasuredBarItems(sketchLengths_);
    concrete_ = fixedSlab_ ? kFixedConcrete : MeasuredConcrete();
    BuildBarSketches();
    BuildQuantityTables();
    BuildNotes();
}

// The straight bars N1 to N3 with the sheet's annotation style and scale; the legged bars N4
// and N5, the bent bar N6 and the stirrup N7 with the global style "标注" at the sketch scale.
void SlabBridgeDrawing::BuildBarSketches() {
    DL_PointData p0 = origin_ + DL_PointData(kSketchesRight, kSketchesUp, 0);
    if (!IsZero(placement_.sketchShift)) p0 += placement_.sketchShift;
    // Each sketch at its place in the block, lowered as the placement says.
    const auto at = [&](int sketch, double dx, double dy) {
        const double drop = placement_.sketchDrops[sketch];
        DL_PointData point = p0 + DL_PointData(dx, dy, 0);
        if (drop != 0.0) point += DL_PointData(0, -drop, 0);
        return point;
    };
    const int s = dimensionStyle_.drawingScale;
    const auto straight = [&](const DL_PointData& point, const RebarItem& item) {
        straightSketches_.emplace_back(point, item.Length() * kMillimetresPerCentimetre, item,
                                       AnnotationStyle(), s, kLongestDrawnBar, kCalloutRise);
    };
    straight(at(0, 0, 0), barItems_[0]);
    straight(at(1, 0, -600), barItems_[1]);
    straight(at(2, 1500, -600), barItems_[2]);

    const DL_StyleData& global = Globals().styles.annotation;
    const SlabSketchLengths& l = sketchLengths_;
    leggedSketches_.emplace_back(at(3, 1500, 0), l.topBar, l.topBarLeg, barItems_[3],
                                 global, kSketchScale, false, kLongestDrawnBar, kCalloutRise);
    leggedSketches_.emplace_back(at(4, 1500, -1200), l.uBar, l.uBarLeg, barItems_[4],
                                 global, kSketchScale, true, kLongestDrawnBar, kCalloutRise);
    bentSketches_.emplace_back(at(5, 700, -1350),
                               std::vector<double>{l.cantileverLeg, l.cantileverRun}, l.cantileverRise,
                               l.cantileverRunLength, kBentDownSlopingLeft, barItems_[5], global,
                               kSketchScale);
    hookedSketches_.emplace_back(at(6, 1500, -1750),
                                 std::vector<double>{l.stirrupWidth, l.stirrupHeight, l.stirrupLap},
                                 kLappedStirrup, barItems_[6], global, kSketchScale);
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
    const double y = -(dimensions_[kSlabThickness] + kTablesBelowSlab) - placement_.tablesDrop;
    const DL_PointData& h0 = h_[0];
    const std::vector<std::string> concrete = {kConcreteHeader, concrete_};
    quantityTables_.emplace_back("工程数量详表", scale_, barItems_, concrete,
                                 h0 + DL_PointData(0, y, 0), kTableRowHeight, title, table);
    quantityTables_.emplace_back("工程数量表汇总", scale_, kDiameterSummary, diameterEntries,
                                 concrete, h0 + DL_PointData(kDiameterTableX, y, 0),
                                 kTableRowHeight, title, table);
    quantityTables_.emplace_back("汇总表", scale_, kGradeSummary, gradeEntries, concrete,
                                 h0 + DL_PointData(kGradeTableX, y, 0), kTableRowHeight, title,
                                 table);
}

SheetBox SlabBridgeDrawing::NotesBox() const {
    std::vector<std::string> lines = {"注："};
    for (const char* line : kNoteLines) lines.push_back(std::string("  ") + line);
    SheetBox box;
    for (const DrawingNotes& notes : notes_) {
        box.Add(NotesExtent(notes, lines, textStyles_[kSlabSubtitleStyle].widthFactor));
    }
    return box;
}

void SlabBridgeDrawing::BuildNotes() {
    DL_PointData position = origin_ + DL_PointData(1.1 * dimensions_[kSpan], -2000, 0);
    if (!IsZero(placement_.notesShift)) position += placement_.notesShift;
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
