#include "drawings/steelbox/steel_box_girder.h"

#include "drawing/parameter_file.h"
#include "geometry/spacing_notation.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace bridge {
namespace {

constexpr char kSpanSection[] = "跨径与平面";
constexpr char kDiaphragmSection[] = "横隔板布置";
constexpr char kSectionSection[] = "断面尺寸(mm)";
constexpr char kThicknessSection[] = "板厚(mm)";
constexpr char kZoneSection[] = "加厚区长度(mm)";
constexpr char kSectionStiffenerSection[] = "断面加劲肋(mm)";
constexpr char kPlanStiffenerSection[] = "平面加劲肋(mm)";
constexpr char kWebStiffenerSection[] = "腹板竖肋(mm)";
constexpr char kBearingModelSection[] = "支座型号";
constexpr char kBearingOffsetSection[] = "支座间距(mm)";
constexpr char kCamberSection[] = "预拱度";

constexpr size_t kMaxSpans = 6;
constexpr double kTolerance = 0.01;

// The diaphragm rows: the end diaphragm stands this far inside each girder end, a panel of
// kEndPanel beyond it; the panels are kPanel long, the last before a span's end no shorter
// than kShortestPanel.
constexpr double kEndDiaphragm = 470.0;
constexpr double kEndPanel = 1000.0;
constexpr double kPanel = 2500.0;
constexpr double kShortestPanel = 1000.0;

// The stiffeners under the cantilevers every 300 from the edge, under the box halves every
// 300 between equal end gaps of at least 200, down the webs every 600 while 300 above the
// bottom plate.
constexpr double kPlateStiffenerPitch = 300.0;
constexpr double kSmallestHalfGap = 200.0;
constexpr double kWebStiffenerPitch = 600.0;
constexpr double kWebStiffenerClearance = 300.0;

// The bearings stand this far inside the web lines.
constexpr double kBearingInset = 600.0;

// Cross slopes of the top plate (the cross sections' own).
constexpr double kLeftSlope = 0.04;
constexpr double kRightSlope = 0.02;

// What the diaphragms of the cross sections hold at fixed sizes: the opening 620 × 820 with its
// lower edge 440 above the bottom plate's lower face and 1150 from the half's left web, the
// plates beside it 850 up with ribs rising 420; all of them, and the grid plates, this far clear
// below the top stiffeners (bulb flats 200 deep).
constexpr double kOpeningLeft = 1150.0;
constexpr double kOpeningWidth = 620.0;
constexpr double kOpeningTop = 440.0 + 820.0;
constexpr double kOpeningRibTop = 850.0 + 420.0;
constexpr double kTopStiffenerDepth = 200.0;
constexpr double kTopClearance = 50.0;

const char* const kSectionStiffenerKeys[kStiffenerSpacingCount] = {
    "左悬臂扁钢",     "左悬臂球扁钢",   "右悬臂扁钢",     "右悬臂球扁钢",   "顶板左半箱球扁钢",
    "顶板右半箱球扁钢", "底板左半箱扁钢", "底板右半箱扁钢", "左腹板扁钢",     "中腹板扁钢",
    "右腹板扁钢",     "左人孔左侧板",   "左人孔右侧板",   "右人孔左侧板",   "右人孔右侧板",
    "格子板高度",     "格子板间距"};

// The plan groups in their list order: what each fills.
enum PlanGroup : size_t {
    kPlanLeftCantilever = 0,
    kPlanTopLeftHalf = 1,
    kPlanTopRightHalf = 2,
    kPlanBottomLeftHalf = 3,
    kPlanBottomRightHalf = 4,
    kPlanRightCantilever = 5,
    kPlanGroupCount = 6,
};
const char* const kPlanStiffenerKeys[kPlanGroupCount] = {"顶板左悬臂", "顶板左半箱", "顶板右半箱",
                                                         "底板左半箱", "底板右半箱", "顶板右悬臂"};

const char* const kFixedDiaphragms[] = {"470+1000+9*2500+1000", "1000+11*2500+1500",
                                        "1500+10*2500+2000+1000+470"};
// Plain literals: loading the program allocates nothing that could fail before it can report.
struct CamberLiteral {
    const char* stations;
    const char* ordinates;
};
constexpr CamberLiteral kFixedCamber[] = {
    {"500+1000+2000+8*2500+1500", "0.2+0.6+1.3+2.1+2.8+3.2+3.1+2.5+1.8+1.0+0.3+0.0"},
    {"1500+11*2500+1000", "0.4+1.5+2.6+3.7+4.4+4.7+4.5+3.9+2.9+1.8+0.8+0.2+0.0"},
    {"1000+11*2500+1000+500", "0.6+2.4+4.6+6.8+8.6+9.9+10.5+10.3+9.2+7.3+4.8+1.8+0.6+0.0"},
};
constexpr double kFixedSpans[] = {25000.0, 30000.0, 30000.0};

// The end pair, the fixed pair and the free pair of bearings.
std::vector<Bearing> EndBearings() { return {Bearing("LSPZ2000DX", true), Bearing("LSPZ2000SX", true)}; }
std::vector<Bearing> FixedBearings() {
    return {Bearing("LSPZ2500GD", true), Bearing("LSPZ2500DX", false)};
}
std::vector<Bearing> FreeBearings() {
    return {Bearing("LSPZ2500DX", true), Bearing("LSPZ2500SX", true)};
}

const char kAcross[] = "(横向)";
const char kAlong[] = "(纵向)";

double Sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// The sum as the cross sections' spacing texts take it: truncated after every addition.
double TruncatedSum(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) sum = std::trunc(sum + v);
    return sum;
}

std::string Range(double low, double high) {
    return "须在 " + ParameterNumberText(low) + " 至 " + ParameterNumberText(high) + " 之间";
}

std::string SupportKey(size_t j) { return std::to_string(j) + "号支点"; }
std::string SpanKey(size_t k) { return "第" + std::to_string(k + 1) + "跨"; }

// "300" repeated count times, joined by "+" as the web rows are written.
std::string Repeated(double value, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += (i > 0 ? "+" : "") + ParameterNumberText(value);
    return text;
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "LSPZ2500DX": a series of capital letters, the capacity in kN, and GD (fixed), DX (free one
// way) or SX (free both ways).
bool IsKnownModel(const std::string& model) {
    size_t i = 0;
    while (i < model.size() && IsUpper(model[i])) ++i;
    if (i == 0 || i > 8) return false;
    const size_t digits = i;
    while (i < model.size() && IsDigit(model[i])) ++i;
    if (i == digits || i - digits > 6 || model[digits] == '0') return false;
    const std::string type = model.substr(i);
    return type == "GD" || type == "DX" || type == "SX";
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// One bearing as written: the model, a one-way model ("DX") optionally followed by the
// direction it is free in.
std::optional<Bearing> ParseBearing(std::string text) {
    bool along = true;
    bool directed = false;
    if (EndsWith(text, kAcross)) {
        along = false;
        directed = true;
        text.resize(text.size() - std::string(kAcross).size());
    } else if (EndsWith(text, kAlong)) {
        directed = true;
        text.resize(text.size() - std::string(kAlong).size());
    }
    if (!IsKnownModel(text)) return std::nullopt;
    if (directed && !EndsWith(text, "DX")) return std::nullopt;
    return Bearing(text, along);
}

std::string BearingText(const std::vector<Bearing>& bearings) {
    std::string text;
    for (const Bearing& b : bearings) {
        if (!text.empty()) text += "+";
        text += b.ModelName();
        if (b.Type() == kBearingFreeAcross) text += kAcross;
    }
    return text;
}

// The sections' spacing texts with the last gap to the next web or edge, as lists: the plans'
// stiffener lines fill the same widths.
std::vector<double> Completed(const std::string& notation, double width) {
    std::vector<double> values = ParseSpacingNotation(notation);
    values.push_back(width - TruncatedSum(values));
    return values;
}

std::vector<double> CompletedPair(const std::string& first, const std::string& second, double width) {
    const std::vector<double> a = ParseSpacingNotation(first);
    std::vector<double> b = Completed(second, width);
    if (!b.empty()) b.front() -= TruncatedSum(a);
    std::vector<double> joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

// The girder height at the left web, the lowest of the three.
double LeftWebHeight(const SteelBoxGirder& g) {
    return g.geometry.girderHeight - kLeftSlope * g.HalfBox();
}

// How high above the bottom plate's lower face the diaphragms can hold plates: below the top
// stiffeners at the left web, where the box is lowest, with the thicker top plate.
double DiaphragmClearHeight(const SteelBoxGirder& g) {
    const double thickest = std::max(g.thicknesses.topThicknesses[0], g.thicknesses.topThicknesses[1]);
    return LeftWebHeight(g) - thickest / std::cos(std::atan(kLeftSlope)) - kTopStiffenerDepth -
           kTopClearance;
}

// The stiffeners of one cantilever every 300 from its edge until at most 300 before the web:
// their count.
size_t CantileverStiffenerCount(double cantilever) {
    return static_cast<size_t>(std::ceil(cantilever / kPlateStiffenerPitch)) - 1;
}

// Reads the file into the girder: each step reads its keys, checks them and derives what is
// left out. A check that needs a value refused earlier is not made: one fault, one refusal.
class GirderReader {
public:
    explicit GirderReader(ParameterReads& reads) : reads_(reads) {}

    SteelBoxGirder Read() {
        girder_ = FixedSteelBoxGirder();
        ReadSpans();
        ReadSection();
        ReadThicknesses();
        CheckBoxFits();
        ReadPlan();
        ReadZones();
        ReadDiaphragms();
        ReadSectionStiffeners();
        ReadPlanStiffeners();
        ReadWebStiffener();
        ReadBearings();
        ReadCamber();
        ReadStations();
        return girder_;
    }

private:
    // A number read and checked against its range; `ok` is cleared when it was refused.
    double Number(const char* section, const char* key, double fixed, double low, double high,
                  bool& ok) {
        const size_t before = reads_.RefusalCount();
        const double v = reads_.Number(section, key, fixed);
        if (reads_.RefusalCount() == before && !(v >= low && v <= high)) {
            reads_.Refuse(section, key, Range(low, high));
        }
        if (reads_.RefusalCount() != before) ok = false;
        return v;
    }

    // A notation as given and parsed as a whole, or nothing when left out or refused (`ok` is
    // then cleared).
    std::optional<std::string> Given(const char* section, const std::string& key, bool& ok,
                                     bool values = false) {
        if (!reads_.Given(section, key.c_str())) return std::nullopt;
        const size_t before = reads_.RefusalCount();
        const std::string text = values ? reads_.ValueNotation(section, key.c_str(), "")
                                        : reads_.Notation(section, key.c_str(), "");
        if (reads_.RefusalCount() != before) {
            ok = false;
            return std::nullopt;
        }
        return text;
    }

    // A key that only the first `count` numbered keys may use: any further one given is refused.
    void RefuseBeyond(const char* section, size_t count, size_t limit,
                      std::string (*key)(size_t), const std::string& rule) {
        for (size_t i = count; i < limit; ++i) {
            if (reads_.Given(section, key(i).c_str())) reads_.Refuse(section, key(i).c_str(), rule);
        }
    }

    std::string SpanCountRule() const {
        return "跨径布置只有 " + std::to_string(spans_.size()) + " 跨";
    }

    void ReadSpans();
    void ReadSection();
    void ReadThicknesses();
    void CheckBoxFits();
    void ReadPlan();
    void ReadZones();
    void ReadDiaphragms();
    void ReadSectionStiffeners();
    void ReadPlanStiffeners();
    void ReadWebStiffener();
    void ReadBearings();
    bool ReadBearingModels(const std::string& key, const std::vector<Bearing>& derived,
                           std::vector<Bearing>& bearings);
    void ReadCamber();
    void ReadStations();

    ParameterReads& reads_;
    SteelBoxGirder girder_;
    std::vector<double> spans_;
    bool spansOk_ = true;
    bool sectionOk_ = true;
    bool thicknessOk_ = true;
    bool zonesOk_ = true;
    bool webStiffenerOk_ = true;
};

// 1 to 6 spans of 10 to 100 m, the end gap 0 to 500 mm.
void GirderReader::ReadSpans() {
    const size_t before = reads_.RefusalCount();
    const std::string fixed = "25000+30000+30000";
    std::string text = reads_.Notation(kSpanSection, "跨径布置", fixed);
    if (text == fixed) text = girder_.spanNotation;  // the fixed girder's own text
    spansOk_ = reads_.RefusalCount() == before;
    girder_.spanNotation = text;
    spans_ = ParseSpacingNotation(text);
    if (spansOk_ && (spans_.empty() || spans_.size() > kMaxSpans)) {
        reads_.Refuse(kSpanSection, "跨径布置", "须为 1 至 6 跨");
        spansOk_ = false;
    }
    if (spansOk_ && std::any_of(spans_.begin(), spans_.end(),
                                [](double v) { return v < 10000.0 || v > 100000.0; })) {
        reads_.Refuse(kSpanSection, "跨径布置", "每跨" + Range(10000, 100000));
        spansOk_ = false;
    }
    bool gapOk = true;
    girder_.endGap = Number(kSpanSection, "梁端间隙", 30.0, 1.0, 500.0, gapOk);
    spansOk_ = spansOk_ && gapOk;
    if (!spansOk_) spans_.clear();
}

// Equal cantilevers (the plans are drawn symmetric), a box at least 5300 wide between its outer
// webs, the bottom plate the box's width and its two overhangs.
void GirderReader::ReadSection() {
    SteelBoxDimensions& d = girder_.geometry;
    bool& ok = sectionOk_;
    d.girderHeight = Number(kSectionSection, "梁高", d.girderHeight, 1500.0, 4000.0, ok);
    d.topWidth = Number(kSectionSection, "顶板宽", d.topWidth, 6000.0, 24000.0, ok);
    bool cantileversOk = true;
    d.leftCantilever = Number(kSectionSection, "左悬臂", d.leftCantilever, 1000.0, 4000.0, cantileversOk);
    d.rightCantilever = Number(kSectionSection, "右悬臂", d.rightCantilever, 1000.0, 4000.0, cantileversOk);
    if (cantileversOk && d.leftCantilever != d.rightCantilever) {
        reads_.Refuse(kSectionSection, "右悬臂", "须与左悬臂相等（平面图按对称出图）");
        cantileversOk = false;
    }
    ok = ok && cantileversOk;
    if (ok && d.topWidth - d.leftCantilever - d.rightCantilever < 5300.0) {
        reads_.Refuse(kSectionSection, "顶板宽",
                      "减去两侧悬臂后的箱宽须不小于 5300（横隔板人孔及其加劲板所需）");
        ok = false;
    }
    d.bracketDepthAtWeb = Number(kSectionSection, "挑臂根部高度", d.bracketDepthAtWeb, 150.0, 1500.0, ok);
    d.bracketDepthAtTip = Number(kSectionSection, "挑臂端部高度", d.bracketDepthAtTip, 100.0, 1500.0, ok);
    if (ok && d.bracketDepthAtTip > d.bracketDepthAtWeb) {
        reads_.Refuse(kSectionSection, "挑臂端部高度", "须不大于挑臂根部高度");
        ok = false;
    }
    if (ok && d.bracketDepthAtWeb > LeftWebHeight(girder_) / 2.0) {
        reads_.Refuse(kSectionSection, "挑臂根部高度", "须不大于左腹板处梁高的一半");
        ok = false;
    }
    d.outerPlateInset = Number(kSectionSection, "外封板内缩", d.outerPlateInset, 10.0, 300.0, ok);
    d.bottomOverhang = Number(kSectionSection, "底板外伸", d.bottomOverhang, 20.0, 300.0, ok);
    const double bottom = ok ? 2.0 * girder_.HalfBox() + 2.0 * d.bottomOverhang : d.bottomWidth;
    if (!reads_.Given(kSectionSection, "底板宽")) {
        d.bottomWidth = bottom;
        reads_.TakeDerived(kSectionSection, "底板宽", ParameterNumberText(bottom));
        return;
    }
    d.bottomWidth = Number(kSectionSection, "底板宽", d.bottomWidth, 1.0, 30000.0, ok);
    if (ok && std::fabs(d.bottomWidth - bottom) > kTolerance) {
        reads_.Refuse(kSectionSection, "底板宽",
                      "须等于顶板宽减两侧悬臂加两倍底板外伸（" + ParameterNumberText(bottom) + "）");
        ok = false;
    }
}

// 6 to 60 mm; the thickened zones no thinner than the plates they thicken.
void GirderReader::ReadThicknesses() {
    SteelBoxThicknesses& t = girder_.thicknesses;
    bool& ok = thicknessOk_;
    const double top = Number(kThicknessSection, "顶板", 16.0, 6.0, 60.0, ok);
    const double bottom = Number(kThicknessSection, "底板", 16.0, 6.0, 60.0, ok);
    const double zone = Number(kThicknessSection, "加厚区", 20.0, 6.0, 60.0, ok);
    if (ok && (zone < top || zone < bottom)) {
        reads_.Refuse(kThicknessSection, "加厚区", "须不小于顶板与底板厚度");
        ok = false;
    }
    t.topThicknesses = {top, zone};
    t.bottomThicknesses = {bottom, zone};
    t.webThickness = Number(kThicknessSection, "腹板", t.webThickness, 6.0, 60.0, ok);
    t.outerPlateThickness = Number(kThicknessSection, "外封板", t.outerPlateThickness, 6.0, 60.0, ok);
    t.bracketDiaphragmThickness =
        Number(kThicknessSection, "挑臂横隔板", t.bracketDiaphragmThickness, 6.0, 60.0, ok);
    t.bracketBottomThickness = Number(kThicknessSection, "挑臂底板", t.bracketBottomThickness, 6.0, 60.0, ok);
    t.diaphragmThickness = Number(kThicknessSection, "横隔板", t.diaphragmThickness, 6.0, 60.0, ok);
    t.ringThickness = Number(kThicknessSection, "人孔加劲圈", t.ringThickness, 6.0, 60.0, ok);
    t.gridPlateThickness = Number(kThicknessSection, "格子板", t.gridPlateThickness, 6.0, 60.0, ok);
}

// The diaphragm opening and the plates beside it stand at fixed sizes: the box must be deep
// enough for them below the top stiffeners, and the web and overhang must fit the box.
void GirderReader::CheckBoxFits() {
    if (!sectionOk_ || !thicknessOk_) return;
    const SteelBoxDimensions& d = girder_.geometry;
    const double tw = girder_.thicknesses.webThickness;
    if (DiaphragmClearHeight(girder_) < kOpeningRibTop) {
        const double needed = kOpeningRibTop + (d.girderHeight - DiaphragmClearHeight(girder_));
        reads_.Refuse(kSectionSection, "梁高",
                      "过小：横隔板人孔及其加劲板须低于顶板加劲肋，梁高须不小于 " +
                          ParameterNumberText(std::ceil(needed)));
        sectionOk_ = false;
    }
    if (d.bottomOverhang <= tw / 2.0) {
        reads_.Refuse(kSectionSection, "底板外伸", "须大于腹板厚度的一半");
        sectionOk_ = false;
    }
    if (d.outerPlateInset <= girder_.thicknesses.outerPlateThickness / 2.0) {
        reads_.Refuse(kSectionSection, "外封板内缩", "须大于外封板厚度的一半");
        sectionOk_ = false;
    }
}

// 0 for a straight girder; a curve at least four deck widths and at most 10 km in radius,
// turning through no more than a half circle.
void GirderReader::ReadPlan() {
    bool ok = true;
    girder_.radius = Number(kSpanSection, "平曲线半径", girder_.radius, -1.0e7, 1.0e7, ok);
    if (!ok || girder_.radius == 0.0 || !sectionOk_) return;
    const double r = std::fabs(girder_.radius);
    if (r < 4.0 * girder_.geometry.topWidth) {
        reads_.Refuse(kSpanSection, "平曲线半径",
                      "其绝对值须为 0（直线）或不小于顶板宽的 4 倍（" +
                          ParameterNumberText(4.0 * girder_.geometry.topWidth) + "）");
        return;
    }
    if (!spansOk_) return;
    const double girderLength = Sum(spans_) - 2.0 * girder_.endGap;
    if (girderLength / r > M_PI) {
        reads_.Refuse(kSpanSection, "平曲线半径",
                      "过小：梁长 " + ParameterNumberText(girderLength) + " 的平曲线转角须不大于 180°");
    }
}

// Each zone inside its spans, the zones of two supports apart.
void GirderReader::ReadZones() {
    bool& ok = zonesOk_;
    girder_.zoneBefore = Number(kZoneSection, "支点前", girder_.zoneBefore, 500.0, 20000.0, ok);
    girder_.zoneAfter = Number(kZoneSection, "支点后", girder_.zoneAfter, 500.0, 20000.0, ok);
    if (!ok || !spansOk_) return;
    const size_t n = spans_.size();
    for (size_t k = 0; k < n; ++k) {
        double room = spans_[k];
        if (k == 0) room -= girder_.endGap;
        if (k + 1 == n) room -= girder_.endGap;
        const double used = (k > 0 ? girder_.zoneAfter : 0.0) + (k + 1 < n ? girder_.zoneBefore : 0.0);
        if (used >= room) {
            reads_.Refuse(kZoneSection, k + 1 < n ? "支点前" : "支点后",
                          "加厚区须留在" + SpanKey(k) + "之内并互不相接（该跨可用 " + ParameterNumberText(room) + "）");
            ok = false;
            return;
        }
    }
}

// One notation per span, its total the span less the end gap where it meets a girder end.
void GirderReader::ReadDiaphragms() {
    const size_t n = spans_.size();
    if (n == 0) return;
    RefuseBeyond(kDiaphragmSection, n, kMaxSpans, SpanKey, SpanCountRule());
    girder_.diaphragmNotations.assign(n, "");
    double lastPanel = 0.0;
    for (size_t k = 0; k < n; ++k) {
        const bool first = k == 0;
        const bool last = k + 1 == n;
        double length = spans_[k];
        if (first) length -= girder_.endGap;
        if (last) length -= girder_.endGap;
        const std::string key = SpanKey(k);
        bool ok = true;
        if (const std::optional<std::string> given = Given(kDiaphragmSection, key, ok)) {
            const std::vector<double> values = ParseSpacingNotation(*given);
            if (std::fabs(Sum(values) - length) > kTolerance) {
                reads_.Refuse(kDiaphragmSection, key.c_str(),
                              "各间距之和须等于该跨" + std::string(first || last ? "减梁端间隙" : "") +
                                  "（" + ParameterNumberText(length) + "）");
            }
            girder_.diaphragmNotations[k] = *given;
            lastPanel = values.empty() ? 0.0 : values.back();
            continue;
        }
        if (!ok) continue;
        const double firstPanel = lastPanel >= kShortestPanel && lastPanel < kShortestPanel + kPanel
                                      ? lastPanel
                                      : kShortestPanel;
        const std::string derived = DiaphragmNotationFor(length, first, last, firstPanel, &lastPanel);
        girder_.diaphragmNotations[k] = derived;
        reads_.TakeDerived(kDiaphragmSection, key.c_str(), derived);
    }
}

// What is left out is laid out for the girder's widths and heights by the rules of the
// drawing set; what is given must stay inside its plate.
void GirderReader::ReadSectionStiffeners() {
    if (!sectionOk_ || !thicknessOk_) return;
    const SteelBoxDimensions& d = girder_.geometry;
    const SteelBoxThicknesses& t = girder_.thicknesses;
    const double cantilever = d.leftCantilever;
    const double halfBox = girder_.HalfBox();
    std::array<std::string, kStiffenerSpacingCount> derived = girder_.stiffeners.spacings;

    const size_t m = CantileverStiffenerCount(cantilever);
    derived[kLeftCantileverFlats] = ParameterNumberText(kPlateStiffenerPitch);
    derived[kLeftCantileverBulbs] = ParameterNumberText(2.0 * kPlateStiffenerPitch) + "+" +
                                    ToSpacingNotation(std::vector<double>(m - 2, kPlateStiffenerPitch), "*");
    if (m == 2) derived[kLeftCantileverBulbs] = ParameterNumberText(2.0 * kPlateStiffenerPitch);
    derived[kRightCantileverFlats] = ParameterNumberText(kPlateStiffenerPitch * static_cast<double>(m));
    derived[kRightCantileverBulbs] = ToSpacingNotation(std::vector<double>(m - 1, kPlateStiffenerPitch), "*");
    const double pitches = std::floor((halfBox - 2.0 * kSmallestHalfGap) / kPlateStiffenerPitch);
    const double gap = (halfBox - pitches * kPlateStiffenerPitch) / 2.0;
    const std::string half = ParameterNumberText(gap) + "+" + ParameterNumberText(pitches) + "*" + ParameterNumberText(kPlateStiffenerPitch);
    for (size_t i : {kTopLeftBulbs, kTopRightBulbs, kBottomLeftFlats, kBottomRightFlats}) derived[i] = half;
    const double bottomZone = t.bottomThicknesses[1];
    const double webHeights[] = {LeftWebHeight(girder_), d.girderHeight,
                                 d.girderHeight - kRightSlope * halfBox};
    for (size_t w = 0; w < 3; ++w) {
        const double room = webHeights[w] - bottomZone - kWebStiffenerClearance;
        derived[kLeftWebFlats + w] =
            Repeated(kWebStiffenerPitch, static_cast<size_t>(std::floor(room / kWebStiffenerPitch)));
    }

    // How far each notation may reach, and the rule it breaks beyond.
    const double clear = DiaphragmClearHeight(girder_);
    const double inner = halfBox - t.webThickness / 2.0;
    struct Reach {
        double limit;
        const char* rule;
    };
    const Reach reaches[kStiffenerSpacingCount] = {
        {cantilever, "须在左悬臂内（各间距之和小于左悬臂）"},
        {cantilever, "须在左悬臂内（各间距之和小于左悬臂）"},
        {cantilever, "须在右悬臂内（各间距之和小于右悬臂）"},
        {cantilever, "须在右悬臂内（各间距之和小于右悬臂）"},
        {halfBox, "须在半箱之内（各间距之和小于半箱宽）"},
        {halfBox, "须在半箱之内（各间距之和小于半箱宽）"},
        {halfBox, "须在半箱之内（各间距之和小于半箱宽）"},
        {halfBox, "须在半箱之内（各间距之和小于半箱宽）"},
        {webHeights[0] - bottomZone, "须在左腹板上（各间距之和小于该处梁高减底板加厚区厚度）"},
        {webHeights[1] - bottomZone, "须在中腹板上（各间距之和小于该处梁高减底板加厚区厚度）"},
        {webHeights[2] - bottomZone, "须在右腹板上（各间距之和小于该处梁高减底板加厚区厚度）"},
        {kOpeningLeft - t.webThickness / 2.0, "须在人孔与左腹板之间（各间距之和不大于 " },
        {inner - kOpeningLeft - kOpeningWidth, "须在人孔与右侧腹板之间（各间距之和不大于 "},
        {kOpeningLeft - t.webThickness / 2.0, "须在人孔与中腹板之间（各间距之和不大于 "},
        {inner - kOpeningLeft - kOpeningWidth, "须在人孔与右腹板之间（各间距之和不大于 "},
        {clear, "须在顶板加劲肋之下（各间距之和加格子板厚度不大于 "},
        {inner, "须在半箱之内（各间距之和不大于 "},
    };
    for (size_t i = 0; i < kStiffenerSpacingCount; ++i) {
        const char* key = kSectionStiffenerKeys[i];
        bool ok = true;
        const std::optional<std::string> given = Given(kSectionStiffenerSection, key, ok);
        if (!ok) continue;
        if (!given) {
            girder_.stiffeners.spacings[i] = derived[i];
            if (i < kLeftOpeningLeftPlate) reads_.TakeDerived(kSectionStiffenerSection, key, derived[i]);
            else reads_.Notation(kSectionStiffenerSection, key, derived[i]);
            continue;
        }
        girder_.stiffeners.spacings[i] = *given;
        const std::vector<double> values = ParseSpacingNotation(*given);
        const double reach = Sum(values) + (i == kGridHeights ? t.gridPlateThickness : 0.0);
        const bool plain = i < kLeftOpeningLeftPlate;  // a gap must remain to the web or edge
        if (plain ? reach >= reaches[i].limit : reach > reaches[i].limit) {
            std::string rule = reaches[i].rule;
            if (!plain) rule += ParameterNumberText(reaches[i].limit) + "）";
            reads_.Refuse(kSectionStiffenerSection, key, rule);
        }
    }
    // The bulb flats of a cantilever stand beyond its flat bars.
    const std::array<std::string, kStiffenerSpacingCount>& sp = girder_.stiffeners.spacings;
    const std::pair<StiffenerSpacing, StiffenerSpacing> pairs[] = {
        {kLeftCantileverFlats, kLeftCantileverBulbs}, {kRightCantileverBulbs, kRightCantileverFlats}};
    for (const auto& [nearer, further] : pairs) {
        const std::vector<double> a = ParseSpacingNotation(sp[nearer]);
        const std::vector<double> b = ParseSpacingNotation(sp[further]);
        if (!b.empty() && !a.empty() && b.front() <= TruncatedSum(a)) {
            reads_.Refuse(kSectionStiffenerSection, kSectionStiffenerKeys[further],
                          std::string("首个间距须大于") + kSectionStiffenerKeys[nearer] + "各间距之和");
        }
    }
}

// Left out: the sections' own spacings with their last gap, so both views show the same
// stiffeners; given: they fill their width.
void GirderReader::ReadPlanStiffeners() {
    if (!sectionOk_) return;
    const std::array<std::string, kStiffenerSpacingCount>& sp = girder_.stiffeners.spacings;
    const double cantilever = girder_.geometry.leftCantilever;
    const double halfBox = girder_.HalfBox();
    const std::vector<double> lists[kPlanGroupCount] = {
        CompletedPair(sp[kLeftCantileverFlats], sp[kLeftCantileverBulbs], cantilever),
        Completed(sp[kTopLeftBulbs], halfBox),
        Completed(sp[kTopRightBulbs], halfBox),
        Completed(sp[kBottomLeftFlats], halfBox),
        Completed(sp[kBottomRightFlats], halfBox),
        CompletedPair(sp[kRightCantileverBulbs], sp[kRightCantileverFlats], cantilever),
    };
    const double widths[kPlanGroupCount] = {cantilever, halfBox, halfBox, halfBox, halfBox, cantilever};
    girder_.planStiffenerNotations.assign(kPlanGroupCount, "");
    for (size_t i = 0; i < kPlanGroupCount; ++i) {
        const char* key = kPlanStiffenerKeys[i];
        bool ok = true;
        const std::optional<std::string> given = Given(kPlanStiffenerSection, key, ok);
        if (!ok) continue;
        if (!given) {
            const std::string derived = ToSpacingNotation(lists[i], "*");
            girder_.planStiffenerNotations[i] = derived;
            reads_.TakeDerived(kPlanStiffenerSection, key, derived);
            continue;
        }
        girder_.planStiffenerNotations[i] = *given;
        const double total = Sum(ParseSpacingNotation(*given));
        if (std::fabs(total - widths[i]) > kTolerance) {
            reads_.Refuse(kPlanStiffenerSection, key,
                          "各间距之和须等于所铺的宽度（" + ParameterNumberText(widths[i]) + "）");
        }
    }
}

void GirderReader::ReadWebStiffener() {
    SteelBoxStiffenerLayout& l = girder_.stiffeners;
    bool& ok = webStiffenerOk_;
    l.stiffenerWidth = Number(kWebStiffenerSection, "宽度", l.stiffenerWidth, 50.0, 500.0, ok);
    l.stiffenerFootWidth = Number(kWebStiffenerSection, "底宽", l.stiffenerFootWidth, 20.0, 500.0, ok);
    l.stiffenerChamferHeight = Number(kWebStiffenerSection, "倒角高度", l.stiffenerChamferHeight, 10.0, 1000.0, ok);
    l.copeRadius = Number(kWebStiffenerSection, "切角半径", l.copeRadius, 5.0, 100.0, ok);
    if (ok && l.stiffenerFootWidth > l.stiffenerWidth) {
        reads_.Refuse(kWebStiffenerSection, "底宽", "须不大于宽度");
        ok = false;
    }
    if (ok && sectionOk_ && l.stiffenerChamferHeight >= LeftWebHeight(girder_) / 2.0) {
        reads_.Refuse(kWebStiffenerSection, "倒角高度", "须小于左腹板处梁高的一半");
        ok = false;
    }
}

// Per support, the models and their offsets along the support, as many of each.
void GirderReader::ReadBearings() {
    const size_t n = spans_.size();
    if (n == 0) return;
    const std::string supportRule = "跨径布置只有 " + std::to_string(n + 1) + " 个支点";
    RefuseBeyond(kBearingModelSection, n + 1, kMaxSpans + 1, SupportKey, supportRule);
    RefuseBeyond(kBearingOffsetSection, n + 1, kMaxSpans + 1, SupportKey, supportRule);
    const std::vector<std::vector<Bearing>> derived = BearingsFor(n);
    girder_.bearings.assign(n + 1, {});
    girder_.bearingOffsetNotations.assign(n + 1, "");
    for (size_t j = 0; j <= n; ++j) {
        const std::string key = SupportKey(j);
        const bool modelsOk = ReadBearingModels(key, derived[j], girder_.bearings[j]);
        if (!sectionOk_) continue;
        bool ok = true;
        const std::optional<std::string> offsets = Given(kBearingOffsetSection, key, ok);
        if (!ok) continue;
        std::string& notation = girder_.bearingOffsetNotations[j];
        if (!offsets) {
            notation = BearingOffsetsFor(girder_.HalfBox());
            reads_.TakeDerived(kBearingOffsetSection, key.c_str(), notation);
        } else {
            notation = *offsets;
            const double line = 2.0 * girder_.HalfBox();
            if (Sum(ParseSpacingNotation(notation)) >= line) {
                reads_.Refuse(kBearingOffsetSection, key.c_str(),
                              "各间距之和须小于两腹板线的间距（" + ParameterNumberText(line) + "）");
                continue;
            }
        }
        const size_t count = girder_.bearings[j].size();
        if (modelsOk && ParseSpacingNotation(notation).size() != count) {
            reads_.Refuse(kBearingOffsetSection, key.c_str(),
                          "间距个数须与该支点的支座个数（" + std::to_string(count) + "）相同");
        }
    }
}

// The models of one support joined by "+": each known, or the support refused.
bool GirderReader::ReadBearingModels(const std::string& key, const std::vector<Bearing>& derived,
                                     std::vector<Bearing>& bearings) {
    if (!reads_.Given(kBearingModelSection, key.c_str())) {
        bearings = derived;
        reads_.TakeDerived(kBearingModelSection, key.c_str(), BearingText(derived));
        return true;
    }
    const std::string text = reads_.Text(kBearingModelSection, key.c_str(), "");
    size_t start = 0;
    while (true) {
        const size_t plus = text.find('+', start);
        const size_t end = plus == std::string::npos ? text.size() : plus;
        const std::optional<Bearing> bearing = ParseBearing(text.substr(start, end - start));
        if (!bearing) {
            reads_.Refuse(kBearingModelSection, key.c_str(),
                          "支座型号未知（每个须为大写字母系列名、承载力与 GD、DX 或 SX，如 LSPZ2500DX；"
                          "DX 可加 (横向) 或 (纵向)；各支座以 + 相连）");
            bearings.clear();
            return false;
        }
        bearings.push_back(*bearing);
        if (plus == std::string::npos) return true;
        start = plus + 1;
    }
}

// Per span: the station spacings, summing to the span, and one ordinate per station.
void GirderReader::ReadCamber() {
    const size_t n = spans_.size();
    if (n == 0) return;
    auto stationKey = [](size_t k) { return SpanKey(k) + "测点间距"; };
    auto ordinateKey = [](size_t k) { return SpanKey(k) + "拱度"; };
    for (size_t k = n; k < kMaxSpans; ++k) {
        for (const std::string& key : {stationKey(k), ordinateKey(k)}) {
            if (reads_.Given(kCamberSection, key.c_str())) reads_.Refuse(kCamberSection, key.c_str(), SpanCountRule());
        }
    }
    girder_.camber.assign(n, SpanCamber());
    for (size_t k = 0; k < n; ++k) {
        const bool fixedHere = k < std::size(kFixedSpans) && spans_[k] == kFixedSpans[k];
        const SpanCamber fixed = fixedHere ? SpanCamber(kFixedCamber[k].stations, kFixedCamber[k].ordinates)
                                           : SpanCamber();
        bool ok = true;
        const std::optional<std::string> stations = Given(kCamberSection, stationKey(k), ok);
        const std::optional<std::string> ordinates = Given(kCamberSection, ordinateKey(k), ok, true);
        if (!ok) continue;
        SpanCamber& camber = girder_.camber[k];
        camber.first = stations ? *stations : fixed.first;
        camber.second = ordinates ? *ordinates : fixed.second;
        const std::string keys[] = {stationKey(k), ordinateKey(k)};
        const bool given[] = {stations.has_value(), ordinates.has_value()};
        const std::string values[] = {camber.first, camber.second};
        for (size_t i = 0; i < 2; ++i) {
            if (given[i]) continue;
            if (fixedHere) reads_.Text(kCamberSection, keys[i].c_str(), values[i]);
            else reads_.TakeDerived(kCamberSection, keys[i].c_str(), "无");
        }
        if (stations.has_value() != ordinates.has_value() && !fixedHere) {
            reads_.Refuse(kCamberSection, (stations ? ordinateKey(k) : stationKey(k)).c_str(),
                          "测点间距与拱度须同时给出");
            continue;
        }
        const std::vector<double> spacings = ParseSpacingNotation(camber.first);
        if (stations && std::fabs(Sum(spacings) - spans_[k]) > kTolerance) {
            reads_.Refuse(kCamberSection, stationKey(k).c_str(), "各间距之和须等于该跨（" + ParameterNumberText(spans_[k]) + "）");
            continue;
        }
        if (ParseSpacingNotation(camber.second).size() != spacings.size()) {
            reads_.Refuse(kCamberSection, ordinateKey(k).c_str(),
                          "个数须与测点个数（" + std::to_string(spacings.size()) + "）相同");
        }
    }
}

// The prefix a few capital letters, the start station within 0 to 9999 km.
void GirderReader::ReadStations() {
    girder_.stationPrefix = reads_.Text(kSpanSection, "里程冠号", girder_.stationPrefix);
    const std::string& prefix = girder_.stationPrefix;
    if (prefix.size() > 4 || !std::all_of(prefix.begin(), prefix.end(), IsUpper)) {
        reads_.Refuse(kSpanSection, "里程冠号", "须为至多 4 个大写字母");
    }
    bool ok = true;
    girder_.startStation = Number(kSpanSection, "起点里程(m)", girder_.startStation, 0.0, 9999999.0, ok);
}

}  // namespace

double SteelBoxGirder::HalfBox() const {
    return (geometry.topWidth - geometry.leftCantilever - geometry.rightCantilever) * 0.5;
}

std::vector<double> SteelBoxGirder::Spans() const { return ParseSpacingNotation(spanNotation); }

std::string SteelBoxGirder::HeightNotation() const {
    return std::to_string(Spans().size() + 1) + "*" + ParameterNumberText(geometry.girderHeight);
}

SteelBoxGirder FixedSteelBoxGirder() {
    SteelBoxGirder g;
    g.spanNotation = "25000.0+30000.0+30000.0";
    g.endGap = 30.0;
    g.radius = 100000.0;
    g.diaphragmNotations.assign(std::begin(kFixedDiaphragms), std::end(kFixedDiaphragms));
    g.zoneBefore = 3000.0;
    g.zoneAfter = 3000.0;
    g.planStiffenerNotations = {"5*300",         "325+7*300+325", "325+7*300+325",
                                "325+7*300+325", "325+7*300+325", "5*300"};
    g.bearings = BearingsFor(3);
    g.bearingOffsetNotations.assign(4, "600+4300");
    g.stationPrefix = "EK";
    g.startStation = 996.571;
    for (const CamberLiteral& camber : kFixedCamber) g.camber.emplace_back(camber.stations, camber.ordinates);
    return g;
}

SteelBoxGirder ReadSteelBoxGirder(ParameterReads& reads) {
    return GirderReader(reads).Read();
}

std::string DiaphragmNotationFor(double length, bool firstSpan, bool lastSpan, double firstPanel,
                                 double* lastPanel) {
    std::vector<double> head;
    if (firstSpan) head = {kEndDiaphragm, kEndPanel};
    else head = {firstPanel};
    const std::vector<double> tail = lastSpan ? std::vector<double>{kEndPanel, kEndDiaphragm}
                                              : std::vector<double>{};
    const double middle = length - Sum(head) - Sum(tail);
    const double panels = std::max(0.0, std::floor((middle - kShortestPanel) / kPanel));
    const double remainder = middle - panels * kPanel;
    std::vector<double> values = head;
    values.insert(values.end(), static_cast<size_t>(panels), kPanel);
    values.push_back(remainder);
    values.insert(values.end(), tail.begin(), tail.end());
    if (lastPanel) *lastPanel = remainder;
    return ToSpacingNotation(values, "*");
}

std::vector<std::string> DiaphragmNotationsFor(const std::vector<double>& spans, double endGap) {
    std::vector<std::string> notations;
    double lastPanel = kShortestPanel;
    for (size_t k = 0; k < spans.size(); ++k) {
        const bool first = k == 0;
        const bool last = k + 1 == spans.size();
        const double length = spans[k] - (first ? endGap : 0.0) - (last ? endGap : 0.0);
        notations.push_back(DiaphragmNotationFor(length, first, last, lastPanel, &lastPanel));
    }
    return notations;
}

std::vector<std::vector<Bearing>> BearingsFor(size_t spanCount) {
    std::vector<std::vector<Bearing>> bearings(spanCount + 1, FreeBearings());
    bearings.front() = EndBearings();
    bearings.back() = EndBearings();
    bearings[spanCount == 1 ? 0 : 1] = FixedBearings();
    return bearings;
}

std::string BearingOffsetsFor(double halfBox) {
    return ParameterNumberText(kBearingInset) + "+" + ParameterNumberText(2.0 * halfBox - 2.0 * kBearingInset);
}

}  // namespace bridge
