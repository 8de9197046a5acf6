#include "drawings/steelbox/steel_box_elevation.h"

#include "drawing/writers.h"
#include "geometry/number_text.h"
#include "geometry/polyline.h"
#include "geometry/spacing_notation.h"
#include "platform/console_streams.h"

#include <algorithm>
#include <cmath>

namespace bridge {
namespace {

// Support, zone and bearing lines reach this far past the girder's top and bottom lines.
constexpr double kLineOverrun = 300.0;
// Bearing lines run on past both ends of their mark.
constexpr double kBearingOverrun = 100.0;
// A stiffener mark runs from this far above the bottom line to this far below the top line.
constexpr double kStiffenerInset = 300.0;
// Panels at least this long carry a web vertical stiffener.
constexpr double kStiffenedPanel = 1500.0;
// Along a diaphragm or support mark, its text stands this far up from the bottom.
constexpr double kMarkTextPosition = 0.3;
// A stiffener text stands level with a text at this fraction of the full girder height.
constexpr double kStiffenerTextLevel = 0.3;
// Which mark of a span's list carries the span's leader label and section mark.
constexpr double kDiaphragmLabelFraction = 0.33;
constexpr double kStiffenerLabelFraction = 0.67;
// Section marks of this code are straight strokes without arrows.
constexpr int kSectionMarkPlain = 12;

// Leader lengths of the labels, in paper units.
constexpr double kBearingLeader = 4.0;
constexpr double kDiaphragmLeader = 5.0;
constexpr double kSupportLineLeader = 2.0;
// The stiffener leader reaches this many drawing units (300 mm) plus 5 paper units.
constexpr double kStiffenerLeaderReach = 300.0;
constexpr double kStiffenerLeaderExtra = 5.0;

constexpr bool kRightSide = true;
constexpr bool kLeftSide = false;

const char* const kFirstNotes[] = {
    "1.本图尺寸以毫米计。",
    "2.桥面板加劲肋采用热扎球扁钢200x12。",
    "3.本图由桥梁出图程序自动生成。",
};

// The mark of a list that carries its label: ⌊fraction × count⌋, truncated as the count is
// small and positive.
size_t LabelledIndex(size_t count, double fraction) {
    return static_cast<size_t>(fraction * static_cast<double>(count));
}

void Report(const std::string& message) { platform::Err() << "Girder elevation: " << message << '\n'; }

}  // namespace

SteelBoxElevation::SteelBoxElevation(
    const std::vector<DL_PointData>& points, double endGap, const std::string& spanNotation,
    const std::vector<std::string>& diaphragmNotations, const std::string& heightNotation,
    const DimStyleSettings& dimStyle, const std::vector<DL_StyleData>& textStyles,
    double zoneBefore, double zoneAfter, double thickenedThickness, double uniformThickness,
    const std::string& stationPrefix, double startStation,
    std::optional<double> uniformBottomThickness)
    : origin_(points.empty() ? DL_PointData() : points.front()),
      endGap_(endGap),
      dimStyle_(dimStyle),
      styles_(textStyles),
      scale_(static_cast<unsigned>(dimStyle.drawingScale)),
      s_(UnsignedToDouble(dimStyle.drawingScale)),
      spans_(ParseSpacingNotation(spanNotation)),
      heights_(ParseSpacingNotation(heightNotation)) {
    if (!CanLayOut(points, textStyles)) return;
    BuildZoneTexts(thickenedThickness, uniformThickness, uniformBottomThickness);
    BuildSpansAndHeights();
    BuildGirderStations();
    BuildZoneBoundaries(zoneBefore, zoneAfter);
    BuildSupportLinesAndGirderEndMarks();
    BuildSupportMarks();
    BuildOutline();
    BuildSpans(diaphragmNotations);
    BuildBearingLines();
    BuildLeaderLabels();
    BuildDimensions();
    BuildThicknessZones();
    BuildStationLabels(stationPrefix, startStation);
    BuildSupportLineLabels();
    BuildSectionMarks();
    BuildTitle();
    BuildNotes();
}

bool SteelBoxElevation::CanLayOut(const std::vector<DL_PointData>& points,
                                  const std::vector<DL_StyleData>& textStyles) const {
    std::string missing;
    if (points.empty()) missing = "no reference point";
    else if (textStyles.size() <= kElevationAnnotationStyle) missing = "fewer than three text styles";
    else if (spans_.empty()) missing = "no span";
    else if (heights_.size() < spans_.size() + 1) missing = "fewer heights than girder stations";
    if (missing.empty()) return true;
    Report(missing + ": nothing is drawn");
    return false;
}

LineLengthLabel SteelBoxElevation::Mark(const std::string& text, const DL_PointData& start,
                                        const DL_PointData& end, double position,
                                        bool rightSide) const {
    return LineLengthLabel(text, start, end, scale_, styles_[kElevationAnnotationStyle], position,
                           rightSide, true, true, true, true);
}

Tam::Label_Sample SteelBoxElevation::Leader(const DL_PointData& base, unsigned code,
                                            const std::string& upper, const std::string& lower,
                                            double length) const {
    return Tam::Label_Sample(base, styles_[kElevationAnnotationStyle], scale_, code, upper, lower,
                             "", length, false);
}

DL_PointData SteelBoxElevation::Top(double x) const { return origin_ + DL_PointData(x, 0.0); }

void SteelBoxElevation::BuildZoneTexts(double thickenedThickness, double uniformThickness,
                                       std::optional<double> uniformBottomThickness) {
    thickenedText_ = "顶底板加厚区t=" + NumberToString(thickenedThickness) + "mm";
    uniformText_ = "顶底板等厚区t=" + NumberToString(uniformThickness) + "mm";
    if (uniformBottomThickness && *uniformBottomThickness != uniformThickness) {
        uniformText_ = "等厚区顶板t=" + NumberToString(uniformThickness) + "mm、底板t=" +
                       NumberToString(*uniformBottomThickness) + "mm";
    }
}

// T, H, and q: the fraction along a line from 300 above the bottom to 300 below the top at
// which a text stands level with one at 0.3 of the full height H. A girder no deeper than
// twice the inset has no such line (q would divide by zero at H = 600) and no stiffener mark.
void SteelBoxElevation::BuildSpansAndHeights() {
    total_ = 0.0;
    for (double length : spans_) total_ += length;
    maxHeight_ = *std::max_element(heights_.begin(), heights_.end());
    const double inner = maxHeight_ - 2.0 * kStiffenerInset;
    if (inner > 0.0) {
        stiffenerTextPosition_ = (kStiffenerTextLevel * maxHeight_ - kStiffenerInset) / inner;
    }
}

// S0 at the end gap, the interior supports at the running sums of the spans, Sn one end gap
// before the last abutment line.
void SteelBoxElevation::BuildGirderStations() {
    stations_.push_back(Top(endGap_));
    double sum = 0.0;
    for (size_t k = 0; k < spans_.size(); ++k) {
        const bool last = k + 1 == spans_.size();
        sum += last ? spans_[k] - endGap_ : spans_[k];
        stations_.push_back(Top(sum));
    }
}

// The girder ends bound the zones; each interior support adds the ends of its thickened zone
// and a line at each, from 300 below the deepest bottom to 300 above the top.
void SteelBoxElevation::BuildZoneBoundaries(double zoneBefore, double zoneAfter) {
    const size_t n = spans_.size();
    const double bottom = origin_.y - kLineOverrun - maxHeight_;
    const double top = origin_.y + kLineOverrun;
    for (size_t k = 0; k <= n; ++k) {
        const DL_PointData& station = stations_[k];
        if (k == 0 || k == n) {
            zoneBoundaries_.push_back(station);
            continue;
        }
        for (const DL_PointData& boundary :
             {station + DL_PointData(-zoneBefore, 0.0), station + DL_PointData(zoneAfter, 0.0)}) {
            zoneBoundaries_.push_back(boundary);
            zoneLines_.emplace_back(DL_PointData(boundary.x, bottom), DL_PointData(boundary.x, top));
        }
    }
}

// The abutment lines stand one end gap outside the girder ends, which carry the "G3" marks
// (labelled outward); the interior support lines stand at their stations.
void SteelBoxElevation::BuildSupportLinesAndGirderEndMarks() {
    const size_t n = spans_.size();
    for (size_t k = 0; k <= n; ++k) {
        const DL_PointData& station = stations_[k];
        const DL_PointData bottom = station + DL_PointData(0.0, -heights_[k]);
        bottoms_.push_back(bottom);
        double x = station.x;
        if (k == 0) x -= endGap_;
        if (k == n) x += endGap_;
        supportLines_.emplace_back(DL_PointData(x, bottom.y - kLineOverrun),
                                   DL_PointData(x, origin_.y + kLineOverrun));
        if (k == 0 || k == n) {
            girderEndMarks_.push_back(
                Mark("G3", bottom, station, kMarkTextPosition, k == 0 ? kLeftSide : kRightSide));
        }
    }
}

// "G1" over the girder's depth at every interior support line.
void SteelBoxElevation::BuildSupportMarks() {
    for (size_t k = 1; k + 1 < supportLines_.size(); ++k) {
        const LineData& line = supportLines_[k];
        supportMarks_.push_back(Mark("G1", line.GetStartPoint() + DL_PointData(0.0, kLineOverrun),
                                     line.GetEndPoint() + DL_PointData(0.0, -kLineOverrun),
                                     kMarkTextPosition, kRightSide));
    }
}

// The top stations, then the bottom points back to the start: one closed polygon.
void SteelBoxElevation::BuildOutline() {
    for (const DL_PointData& station : stations_) outline_.emplace_back(station, 0.0);
    for (auto bottom = bottoms_.rbegin(); bottom != bottoms_.rend(); ++bottom) {
        outline_.emplace_back(*bottom, 0.0);
    }
}

void SteelBoxElevation::BuildSpans(const std::vector<std::string>& diaphragmNotations) {
    for (size_t span = 0; span < spans_.size(); ++span) {
        if (span >= diaphragmNotations.size()) {
            Report("span " + std::to_string(span + 1) + " has no diaphragm spacings");
            BuildSpan(span, {});
            continue;
        }
        BuildSpan(span, ParseSpacingNotation(diaphragmNotations[span]));
    }
}

// The diaphragm stations of one span, measured from its first girder station: a "G2" mark at
// each (the end diaphragms also get a "G1"), a panel dimension before each, a "VS" mark in the
// middle of every long panel. Stations that already carry another mark lose their "G2": the
// span's end and, in the end spans, the end diaphragm. The end diaphragms are found by their
// place in the list, so a repeated spacing cannot match twice.
void SteelBoxElevation::BuildSpan(size_t span, const std::vector<double>& spacings) {
    const bool firstSpan = span == 0;
    const bool lastSpan = span + 1 == spans_.size();
    const DL_PointData& start = stations_[span];
    const double height = heights_[span];
    // A web no deeper than twice the inset leaves no line for a stiffener mark.
    const bool webHasRoom = height > 2.0 * kStiffenerInset;
    bool stiffenerSkipped = false;

    std::vector<LineLengthLabel> g2;
    std::vector<LineLengthLabel> vs;
    std::vector<LinearDimension> panels;
    double x = 0.0;
    for (size_t i = 0; i < spacings.size(); ++i) {
        const double d = spacings[i];
        const double previous = x;
        x += d;
        const DL_PointData top = start + DL_PointData(x, 0.0);
        const DL_PointData bottom = start + DL_PointData(x, -height);
        const bool endDiaphragm =
            (firstSpan && i == 0) || (lastSpan && spacings.size() >= 2 && i == spacings.size() - 2);
        if (endDiaphragm) {
            endDiaphragmMarks_.push_back(Mark("G1", bottom, top, kMarkTextPosition, kRightSide));
        }
        g2.push_back(Mark("G2", bottom, top, kMarkTextPosition, kRightSide));
        panels.emplace_back(start + DL_PointData(previous, -maxHeight_),
                            start + DL_PointData(x, -maxHeight_), 15.0 * s_, dimStyle_,
                            kDimensionBelow, "");
        if (d >= kStiffenedPanel && !webHasRoom) stiffenerSkipped = true;
        if (d >= kStiffenedPanel && webHasRoom) {
            const double middle = x - d / 2.0;
            vs.push_back(Mark("VS", start + DL_PointData(middle, kStiffenerInset - height),
                              start + DL_PointData(middle, -kStiffenerInset),
                              stiffenerTextPosition_, kRightSide));
        }
    }
    if (stiffenerSkipped) {
        Report("span " + std::to_string(span + 1) + " is too shallow for its stiffener marks");
    }
    stiffenerMarks_.push_back(vs);

    if (!g2.empty()) g2.pop_back();
    if (firstSpan && !g2.empty()) g2.erase(g2.begin());
    if (lastSpan && !g2.empty()) g2.pop_back();
    diaphragmMarks_.push_back(g2);

    // A girder of one span moves only its first text outside.
    panelChains_.push_back(BuildDimensionChain(panels, firstSpan, lastSpan && !firstSpan));
}

// Each support mark, then the first and the last end diaphragm, as a bearing line 100 longer
// at both ends.
void SteelBoxElevation::BuildBearingLines() {
    std::vector<const LineLengthLabel*> marks;
    for (const LineLengthLabel& mark : supportMarks_) marks.push_back(&mark);
    if (!endDiaphragmMarks_.empty()) {
        marks.push_back(&endDiaphragmMarks_.front());
        marks.push_back(&endDiaphragmMarks_.back());
    }
    for (const LineLengthLabel* mark : marks) {
        const LineData line = mark->GetLine();
        bearingLines_.emplace_back(line.GetStartPoint() + DL_PointData(0.0, -kBearingOverrun),
                                   line.GetEndPoint() + DL_PointData(0.0, kBearingOverrun));
    }
}

// A span left without a "G2" or "VS" mark has nothing to hang its label on.
void SteelBoxElevation::BuildLeaderLabels() {
    for (const LineData& line : bearingLines_) {
        bearingLabels_.push_back(Leader(line.GetStartPoint(), kLeaderDownRight, "支承中线",
                                        "支点横隔板", kBearingLeader));
    }
    for (size_t span = 0; span < diaphragmMarks_.size(); ++span) {
        const std::vector<LineLengthLabel>& marks = diaphragmMarks_[span];
        if (marks.empty()) {
            Report("no diaphragm mark left in span " + std::to_string(span + 1) +
                   ": its label and section mark are skipped");
            continue;
        }
        const LineLengthLabel& mark = marks[LabelledIndex(marks.size(), kDiaphragmLabelFraction)];
        diaphragmLabels_.push_back(Leader(mark.GetLine().GetStartPoint(), kLeaderDownRight,
                                          "横隔板", "(余同)", kDiaphragmLeader));
    }
    // The leader's paper length reaches 300 mm of the drawing whatever the scale; at scale 0
    // there is no paper length that does.
    if (s_ == 0.0) {
        Report("drawing scale 0: the stiffener labels are skipped");
        return;
    }
    const double stiffenerLeader = kStiffenerLeaderReach / s_ + kStiffenerLeaderExtra;
    for (size_t span = 0; span < stiffenerMarks_.size(); ++span) {
        const std::vector<LineLengthLabel>& marks = stiffenerMarks_[span];
        if (marks.empty()) {
            Report("no stiffener mark in span " + std::to_string(span + 1) +
                   ": its label and section mark are skipped");
            continue;
        }
        const LineLengthLabel& mark = marks[LabelledIndex(marks.size(), kStiffenerLabelFraction)];
        stiffenerLabels_.push_back(Leader(mark.GetLine().GetStartPoint(), kLeaderDownRight,
                                          "腹板竖肋", "(余同)", stiffenerLeader));
    }
}

// Supports, start gap, the panels span by span, end gap, total length, then the heights at
// both girder ends. A gap text too wide for its 30 mm moves out beyond the girder end.
void SteelBoxElevation::BuildDimensions() {
    const size_t n = spans_.size();
    const DL_PointData end = Top(total_);
    for (size_t k = 0; k < n; ++k) {
        dimensions_.emplace_back(stations_[k], stations_[k + 1], 10.0 * s_, dimStyle_,
                                 kDimensionAbove, "");
    }
    LinearDimension startGap(origin_, stations_.front(), 10.0 * s_, dimStyle_, kDimensionAbove, "");
    if (startGap.TextTooWideX()) startGap.MoveTextOutside(kTextBeforeStart);
    dimensions_.push_back(startGap);
    for (const std::vector<LinearDimension>& chain : panelChains_) {
        dimensions_.insert(dimensions_.end(), chain.begin(), chain.end());
    }
    LinearDimension endGap(stations_.back(), end, 10.0 * s_, dimStyle_, kDimensionAbove, "");
    if (endGap.TextTooWideX()) endGap.MoveTextOutside(kTextAfterEnd);
    dimensions_.push_back(endGap);
    dimensions_.emplace_back(origin_, end, 15.0 * s_, dimStyle_, kDimensionAbove, "");
    dimensions_.emplace_back(stations_.front(), bottoms_.front(), 5.0 * s_, dimStyle_,
                             kDimensionLeft, "");
    dimensions_.emplace_back(stations_.back(), bottoms_.back(), 6.0 * s_, dimStyle_,
                             kDimensionRight, "");
}

// One noted dimension per zone below the girder; the zones alternate uniform and thickened,
// starting uniform at the girder's start.
void SteelBoxElevation::BuildThicknessZones() {
    for (size_t j = 0; j + 1 < zoneBoundaries_.size(); ++j) {
        zoneDimensions_.emplace_back(zoneBoundaries_[j], zoneBoundaries_[j + 1],
                                     20.0 * s_ + maxHeight_, dimStyle_, kDimensionBelow, "",
                                     j % 2 == 0 ? uniformText_ : thickenedText_);
    }
}

// A label at the first abutment line and at the end of every span (end gap not counted); a
// label in the same whole kilometre as the one before shows only its metres. The kilometres
// compared are those the labels write, after the metres are rounded (999.9996 is written in
// km 1).
void SteelBoxElevation::BuildStationLabels(const std::string& stationPrefix, double startStation) {
    const DL_PointData base = origin_ + DL_PointData(0.0, 16.0 * s_);
    const DL_StyleData& style = styles_[kElevationAnnotationStyle];
    stationLabels_.emplace_back(base, stationPrefix, startStation, scale_, style, false);
    double reach = 0.0;
    for (double length : spans_) {
        reach += length;
        const double station = reach / 1000.0 + startStation;
        const StationLabel& previous = stationLabels_.back();
        StationLabel label(base + DL_PointData(reach, 0.0), stationPrefix, station, scale_, style,
                           false);
        if (label.HasChainage() && previous.HasChainage() &&
            label.Kilometres() == previous.Kilometres()) {
            label.SetMetresOnly(true);
        }
        stationLabels_.push_back(label);
    }
}

void SteelBoxElevation::BuildSupportLineLabels() {
    for (const LineData& line : supportLines_) {
        supportLineLabels_.push_back(
            Leader(line.GetEndPoint(), kLeaderUpRight, "桥墩中心线", "", kSupportLineLeader));
    }
}

// Every mark stands 23 s − 300 above the top line: the stiffener marks, which end 300 below
// it, rise by 23 s; the others, which end on it, by 23 s − 300.
void SteelBoxElevation::BuildSectionMarks() {
    for (const std::vector<LineLengthLabel>& marks : stiffenerMarks_) {
        if (marks.empty()) continue;
        AddSectionMark(marks[LabelledIndex(marks.size(), kStiffenerLabelFraction)], 23.0 * s_, "D");
    }
    const double rise = 23.0 * s_ - kLineOverrun;
    for (const std::vector<LineLengthLabel>& marks : diaphragmMarks_) {
        if (marks.empty()) continue;
        AddSectionMark(marks[LabelledIndex(marks.size(), kDiaphragmLabelFraction)], rise, "B");
    }
    for (const LineLengthLabel& mark : girderEndMarks_) AddSectionMark(mark, rise, "C");
    for (const LineLengthLabel& mark : endDiaphragmMarks_) AddSectionMark(mark, rise, "A");
    for (const LineLengthLabel& mark : supportMarks_) AddSectionMark(mark, rise, "A");
}

void SteelBoxElevation::AddSectionMark(const LineLengthLabel& mark, double rise,
                                       const std::string& letter) {
    const DL_PointData position = mark.GetLine().GetEndPoint() + DL_PointData(0.0, rise);
    sectionMarks_.emplace_back(position, letter, styles_[kElevationAnnotationStyle], scale_,
                               28.0 * s_ + maxHeight_, kSectionMarkPlain);
}

void SteelBoxElevation::BuildTitle() {
    titles_.emplace_back("立面图", scale_, origin_ + DL_PointData(total_ / 2.0, 30.0 * s_),
                         styles_[kElevationTitleStyle], styles_[kElevationSubtitleStyle], false,
                         true);
}

void SteelBoxElevation::BuildNotes() {
    noteLines_.assign(std::begin(kFirstNotes), std::end(kFirstNotes));
    notes_.emplace_back(origin_ + DL_PointData(total_ / 2.0, -360.0 * s_),
                        styles_[kElevationSubtitleStyle], scale_, noteLines_);
}

// ---- write steps ----

void SteelBoxElevation::WriteG3Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                     const DL_Attributes& line, const DL_Attributes& leader) const {
    if (dw == nullptr) return;
    for (const LineLengthLabel& mark : girderEndMarks_) mark.Draw(dxf, dw, text, line, leader);
}

void SteelBoxElevation::WriteDimensions(DL_Dxf& dxf, DL_WriterA* dw,
                                        const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    for (const LinearDimension& dimension : dimensions_) dimension.Draw(dxf, dw, layer);
}

void SteelBoxElevation::WriteSupportG1Marks(DL_Dxf& dxf, DL_WriterA* dw,
                                            const DL_Attributes& text, const DL_Attributes& line,
                                            const DL_Attributes& leader) const {
    if (dw == nullptr) return;
    for (const LineLengthLabel& mark : supportMarks_) mark.Draw(dxf, dw, text, line, leader);
}

void SteelBoxElevation::WriteStationLabels(DL_Dxf& dxf, DL_WriterA* dw,
                                           const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    for (const StationLabel& label : stationLabels_) label.Draw(dxf, dw, layer);
}

void SteelBoxElevation::WriteNotes(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    for (const DrawingNotes& notes : notes_) notes.Draw(dxf, dw, layer);
}

void SteelBoxElevation::WriteSupportLineLabels(DL_Dxf& dxf, DL_WriterA* dw,
                                               const DL_Attributes& leaderLines,
                                               const DL_Attributes& texts) const {
    if (dw == nullptr) return;
    for (const Tam::Label_Sample& label : supportLineLabels_) label.Draw(dxf, dw, leaderLines, texts);
}

void SteelBoxElevation::WriteSectionMarks(DL_Dxf& dxf, DL_WriterA* dw,
                                          const DL_Attributes& strokes,
                                          const DL_Attributes& labels) const {
    if (dw == nullptr) return;
    for (const SectionMark& mark : sectionMarks_) mark.Draw(dxf, dw, strokes, labels);
}

void SteelBoxElevation::WriteG2Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                     const DL_Attributes& line, const DL_Attributes& leader) const {
    if (dw == nullptr) return;
    for (const std::vector<LineLengthLabel>& span : diaphragmMarks_) {
        for (const LineLengthLabel& mark : span) mark.Draw(dxf, dw, text, line, leader);
    }
    for (const Tam::Label_Sample& label : diaphragmLabels_) label.Draw(dxf, dw, leader, text);
}

void SteelBoxElevation::WriteEndDiaphragmG1Marks(DL_Dxf& dxf, DL_WriterA* dw,
                                                 const DL_Attributes& text,
                                                 const DL_Attributes& line,
                                                 const DL_Attributes& leader) const {
    if (dw == nullptr) return;
    for (const LineLengthLabel& mark : endDiaphragmMarks_) mark.Draw(dxf, dw, text, line, leader);
}

void SteelBoxElevation::WriteSupportLines(DL_Dxf& dxf, DL_WriterA* dw,
                                          const DL_Attributes& lines) const {
    if (dw == nullptr) return;
    for (const LineData& line : supportLines_) line.Draw(dxf, dw, lines);
}

void SteelBoxElevation::WriteOutline(DL_Dxf& dxf, DL_WriterA* dw,
                                     const DL_Attributes& outline) const {
    if (dw == nullptr) return;
    WritePolyline(dxf, *dw, outline_, kClosedPolyline, outline);
}

void SteelBoxElevation::WriteBearingLines(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lines,
                                          const DL_Attributes& leaderLines,
                                          const DL_Attributes& texts) const {
    if (dw == nullptr) return;
    for (const LineData& line : bearingLines_) line.Draw(dxf, dw, lines);
    for (const Tam::Label_Sample& label : bearingLabels_) label.Draw(dxf, dw, leaderLines, texts);
}

void SteelBoxElevation::WriteThicknessZones(DL_Dxf& dxf, DL_WriterA* dw,
                                            const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    for (const LineData& line : zoneLines_) line.Draw(dxf, dw, layer);
    for (const NotedDimension& dimension : zoneDimensions_) dimension.Draw(dxf, dw, layer);
}

void SteelBoxElevation::WriteViewTitles(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                        const DL_Attributes& firstUnderline,
                                        const DL_Attributes& secondUnderline) const {
    if (dw == nullptr) return;
    for (const ViewTitle& title : titles_) title.Draw(dxf, dw, text, firstUnderline, secondUnderline);
}

void SteelBoxElevation::WriteVSMarks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                     const DL_Attributes& line, const DL_Attributes& leader) const {
    if (dw == nullptr) return;
    for (const std::vector<LineLengthLabel>& span : stiffenerMarks_) {
        for (const LineLengthLabel& mark : span) mark.Draw(dxf, dw, text, line, leader);
    }
    for (const Tam::Label_Sample& label : stiffenerLabels_) label.Draw(dxf, dw, leader, text);
}

}  // namespace bridge
