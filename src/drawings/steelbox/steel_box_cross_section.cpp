#include "drawings/steelbox/steel_box_cross_section.h"

#include "geometry/plane_geometry.h"
#include "geometry/spacing_notation.h"
#include "members/steel_mass.h"
#include "platform/console_streams.h"

#include <cmath>

namespace bridge {
namespace {

// The sheet shows four sections, D-D, C-C, B-B and A-A in the order of the input's origins.
constexpr size_t kSectionCount = 4;
const char* const kSectionTitles[kSectionCount] = {"D-D横断面", "C-C横断面", "B-B横断面",
                                                   "A-A横断面"};
// Section D-D stands at a web vertical stiffener, between diaphragms; C-C carries the full
// diaphragms with their plate grids.
constexpr size_t kStiffenerSection = 0;
constexpr size_t kFullDiaphragmSection = 1;

// Cross slopes of the top plate: rising from the left edge to the crown, falling beyond it.
constexpr double kLeftSlope = 0.04;
constexpr double kRightSlope = -0.02;

// Extent of the plates perpendicular to the drawing; the bracket bottom plates are shorter.
constexpr double kPlateLength = 1000.0;
constexpr double kBracketPlateLength = 300.0;
// Scallop radius at the corners of brackets and diaphragms.
constexpr double kScallopRadius = 25.0;
// A web vertical stiffener stops this far above the bottom plate.
constexpr double kStiffenerFootGap = 50.0;
// The rounded opening of a diaphragm, its lower-left corner this far from the anchor (the
// lower face of the bottom plate at the half's left web).
constexpr double kOpeningWidth = 620.0;
constexpr double kOpeningHeight = 820.0;
constexpr double kOpeningRadius = 150.0;
constexpr double kOpeningOffsetX = 1150.0;
constexpr double kOpeningOffsetY = 440.0;
// A ring plate reaches this much beyond the diaphragm's thickness.
constexpr double kRingExtraLength = 240.0;
// The plates beside an opening: their level above the bottom plate's lower face (the
// opening's mid-height), rib height, plate and rib thickness; group plates are 120 long.
constexpr double kOpeningPlateLevel = 850.0;
constexpr double kOpeningRibHeight = 420.0;
constexpr double kOpeningPlateThickness = 10.0;
constexpr double kOpeningRibThickness = 10.0;
constexpr double kGroupPlateLength = 120.0;

// Dimension lines stand these multiples of s off their points.
constexpr double kNearOffset = 5.0;
constexpr double kMiddleOffset = 10.0;
constexpr double kFarOffset = 15.0;
// Titles stand this many s above the crown's underside.
constexpr double kTitleRise = 25.0;
// The "P" leaders leave the outer closing plates this fraction of their height down.
constexpr double kOuterLabelDrop = 0.8;
constexpr double kOuterLabelLength = 3.0;
constexpr double kCalloutLength = 5.0;

const char kTimes[] = "×";
const char kShowMeasured[] = "=<>";  // the listed spacings, "=", then the measured value

const char* const kNoteLines[] = {
    "1.本图尺寸以毫米计。",
    "2.本图由桥梁出图程序自动生成。",
};

// The sum accumulated as a whole number, truncated toward zero after every addition. It stays
// a double: a sum past the int range must not overflow.
double TruncatedSum(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) sum = std::trunc(sum + v);
    return sum;
}

DL_PointData Midpoint(const DL_PointData& a, const DL_PointData& b) { return (a + b) * 0.5; }

void Report(const std::string& message) { platform::Err() << "Cross sections: " << message << '\n'; }

}  // namespace

SteelBoxCrossSection::SteelBoxCrossSection(
    const SteelBoxInput& input, const Tam::BaseSteel& cantileverFlat,
    const Tam::BaseSteel& cantileverBulb, const Tam::BaseSteel& topBulb,
    const Tam::BaseSteel& bottomFlat, const Tam::BaseSteel& leftWebFlat,
    const Tam::BaseSteel& innerWebFlat, const DimStyleSettings& dimStyle,
    const std::vector<DL_StyleData>& textStyles)
    : dimStyle_(dimStyle),
      s_(UnsignedToDouble(dimStyle.drawingScale)),
      scale_(static_cast<unsigned>(dimStyle.drawingScale)) {
    CopyInputs(input);
    if (!CanBuild(input, textStyles)) return;
    const SteelBoxThicknesses& t = input.thicknesses;
    const SectionNotations notations = NotationsPerSection();
    const Profiles profiles{cantileverFlat, cantileverBulb, topBulb,
                            bottomFlat,     leftWebFlat,    innerWebFlat};
    for (size_t k = 0; k < kSectionCount; ++k) {
        BuildPoints(input.sectionOrigins[k], t.topThicknesses[k % 2], t.bottomThicknesses[k % 2]);
        BuildPlates(points_[k], input, k != kStiffenerSection);
        BuildStiffenerRows(k, notations, profiles, t.webThickness);
    }
    BuildWebStiffeners(input);
    BuildBrackets(input);
    BuildDiaphragms(input);
    BuildRingPlates(input);
    BuildOpeningGroups();
    BuildPlateGrids(t.gridPlateThickness);
    BuildDimensions();
    BuildSlopeLabels();
    BuildTitles(textStyles);
    BuildLeaderLabels();
    BuildCallout();
    BuildNotes(textStyles);
}

bool SteelBoxCrossSection::CanBuild(const SteelBoxInput& input,
                                    const std::vector<DL_StyleData>& textStyles) const {
    std::string missing;
    const SteelBoxThicknesses& t = input.thicknesses;
    if (input.sectionOrigins.size() < kSectionCount) {
        missing = "fewer than four section origins";
    } else if (t.topThicknesses.size() < 2) {
        missing = "fewer than two top plate thicknesses";
    } else if (t.bottomThicknesses.size() < 2) {
        missing = "fewer than two bottom plate thicknesses";
    } else if (textStyles.size() <= kSectionSubtitleStyle) {
        missing = "fewer than two text styles";
    }
    if (missing.empty()) return true;
    Report(missing + ": nothing is drawn");
    return false;
}

double SteelBoxCrossSection::HalfBox() const {
    return (topWidth_ - leftCantilever_ - rightCantilever_) * 0.5;
}

void SteelBoxCrossSection::CopyInputs(const SteelBoxInput& input) {
    const SteelBoxDimensions& d = input.geometry;
    sectionOrigins_ = input.sectionOrigins;
    spacings_ = input.stiffeners.spacings;
    girderHeight_ = d.girderHeight;
    topWidth_ = d.topWidth;
    leftCantilever_ = d.leftCantilever;
    rightCantilever_ = d.rightCantilever;
    bottomWidth_ = d.bottomWidth;
    bracketDepthAtTip_ = d.bracketDepthAtTip;
    bracketDepthAtWeb_ = d.bracketDepthAtWeb;
    outerPlateInset_ = d.outerPlateInset;
    bottomOverhang_ = d.bottomOverhang;
    // The girder is H deep at the crown; the left web stands lower by the left slope's rise.
    leftWebHeight_ = girderHeight_ - kLeftSlope * HalfBox();
}

// Section C-C has no stiffener rows at all, and D-D none on its webs: an empty text gives an
// empty row.
SteelBoxCrossSection::SectionNotations SteelBoxCrossSection::NotationsPerSection() const {
    SectionNotations notations;
    for (size_t n = 0; n < notations.size(); ++n) {
        const std::string& text = spacings_[n];
        const bool webRow = n >= kLeftWebFlats;
        notations[n] = {webRow ? std::string() : text, std::string(), text, text};
    }
    return notations;
}

void SteelBoxCrossSection::BuildPoints(const DL_VertexData& origin, double topThickness,
                                       double bottomThickness) {
    const double CL = leftCantilever_;
    const double CR = rightCantilever_;
    const double e = outerPlateInset_;
    const double halfBox = HalfBox();
    const double xL = halfBox + CL;
    const double xR = halfBox + CR;
    // The top plate is tT thick square to its slope: deeper than tT measured vertically.
    const DL_PointData leftDrop(0.0, -topThickness / std::cos(std::atan(kLeftSlope)));
    const DL_PointData rightDrop(0.0, -topThickness / std::cos(std::atan(kRightSlope)));

    SectionPoints p;
    p.P = DL_PointData(origin.x, origin.y, 0.0);
    p.T1 = p.P + DL_PointData(CL, kLeftSlope * CL);
    p.T2 = p.P + DL_PointData(xL, kLeftSlope * xL);
    p.T3 = p.T2 + DL_PointData(xR - CR, kRightSlope * (xR - CR));
    p.T4 = p.T2 + DL_PointData(xR, kRightSlope * xR);
    p.Q1 = p.P + DL_PointData(e, kLeftSlope * e);
    p.Q2 = p.T2 + DL_PointData(xR - e, kRightSlope * (xR - e));
    p.U0 = p.P + leftDrop;
    p.V1 = p.Q1 + leftDrop;
    p.V2 = p.Q2 + rightDrop;
    p.U1 = p.T1 + leftDrop;
    p.U2 = SlopeCornerPoint(p.T2, kLeftSlope, kRightSlope, topThickness);
    p.U3 = p.T3 + rightDrop;
    p.F1 = p.T1 + DL_PointData(0.0, -(leftWebHeight_ - bottomThickness));
    p.F2 = p.F1 + DL_PointData(xL - CL, 0.0);
    p.F3 = p.F2 + DL_PointData(xR - CR, 0.0);
    const DL_PointData down(0.0, -bottomThickness);
    p.G1 = p.F1 + down;
    p.G2 = p.F2 + down;
    p.G3 = p.F3 + down;
    p.topThickness = topThickness;
    p.bottomThickness = bottomThickness;
    p.leftClearHeight = p.U1.y - p.F1.y;
    p.centreClearHeight = p.U2.y - p.F2.y;
    p.rightClearHeight = p.U3.y - p.F3.y;
    points_.push_back(p);
}

// The plates every section has; a section at a diaphragm adds the brackets' bottom plates.
void SteelBoxCrossSection::BuildPlates(const SectionPoints& p, const SteelBoxInput& input,
                                       bool atDiaphragm) {
    const SteelBoxThicknesses& t = input.thicknesses;
    const double halfBox = HalfBox();
    const double xL = halfBox + leftCantilever_;
    const double xR = halfBox + rightCantilever_;
    const double tw = t.webThickness;
    const double dT = bracketDepthAtTip_;
    const std::string grade = Tam::kSteelGrade;

    topPlates_.emplace_back(p.P, xL, xR, p.topThickness, kLeftSlope, kRightSlope, kPlateLength,
                            grade);
    bottomPlates_.emplace_back(p.F1 - DL_PointData(bottomOverhang_, 0.0), bottomWidth_,
                               p.bottomThickness, kPlateLength, grade);
    leftWebs_.emplace_back(p.U1, p.leftClearHeight, tw, kLeftSlope, kPlateLength, grade);
    centreWebs_.emplace_back(p.U2, p.centreClearHeight, tw, p.topThickness, kLeftSlope,
                             kRightSlope, kPlateLength, grade);
    rightWebs_.emplace_back(p.U3, p.rightClearHeight, tw, kRightSlope, kPlateLength, grade);
    leftOuterPlates_.emplace_back(p.V1, dT, t.outerPlateThickness, kLeftSlope, kPlateLength,
                                  grade);
    rightOuterPlates_.emplace_back(p.V2, dT, t.outerPlateThickness, kRightSlope, kPlateLength,
                                   grade);
    if (!atDiaphragm) return;
    leftBracketPlates_.emplace_back(p.Q1, p.T1, dT, bracketDepthAtWeb_, t.outerPlateThickness,
                                    tw, t.bracketBottomThickness, kBracketPlateLength, grade);
    rightBracketPlates_.emplace_back(p.T3, p.Q2, bracketDepthAtWeb_, dT, tw,
                                     t.outerPlateThickness, t.bracketBottomThickness,
                                     kBracketPlateLength, grade);
}

// One row per list for section k: along the plates at the running sums of the notation (y
// following the slope), or straight down a web from the level of the upper surface.
void SteelBoxCrossSection::BuildStiffenerRows(size_t k, const SectionNotations& notations,
                                              const Profiles& profiles, double webThickness) {
    const SectionPoints& p = points_[k];
    const DL_PointData halfWeb(webThickness / 2.0, 0.0);
    constexpr bool kAlongPlate = true;
    constexpr bool kDownWeb = false;
    struct RowLayout {
        SectionRows& rows;
        const Tam::BaseSteel& profile;
        StiffenerSpacing notation;
        DL_PointData start;
        double slope;
        bool alongPlate;
    };
    const Profiles& f = profiles;
    const RowLayout layouts[] = {
        {leftCantileverFlatRows_, f.cantileverFlat, kLeftCantileverFlats, p.U0, kLeftSlope,
         kAlongPlate},
        {leftCantileverBulbRows_, f.cantileverBulb, kLeftCantileverBulbs, p.U0, kLeftSlope,
         kAlongPlate},
        {rightCantileverBulbRows_, f.cantileverBulb, kRightCantileverBulbs, p.U3, kRightSlope,
         kAlongPlate},
        {rightCantileverFlatRows_, f.cantileverFlat, kRightCantileverFlats, p.U3, kRightSlope,
         kAlongPlate},
        {topLeftRows_, f.topBulb, kTopLeftBulbs, p.U1, kLeftSlope, kAlongPlate},
        {topRightRows_, f.topBulb, kTopRightBulbs, p.U2, kRightSlope, kAlongPlate},
        {bottomLeftRows_, f.bottomFlat, kBottomLeftFlats, p.F1, 0.0, kAlongPlate},
        {bottomRightRows_, f.bottomFlat, kBottomRightFlats, p.F2, 0.0, kAlongPlate},
        {leftWebRows_, f.leftWebFlat, kLeftWebFlats, p.T1 + halfWeb, 0.0, kDownWeb},
        {centreWebRows_, f.innerWebFlat, kCentreWebFlats, p.T2 - halfWeb, 0.0, kDownWeb},
        {rightWebRows_, f.innerWebFlat, kRightWebFlats, p.T3 - halfWeb, 0.0, kDownWeb},
    };
    for (const RowLayout& row : layouts) {
        row.rows.push_back(Tam::ArrangeProfiles(row.profile, notations[row.notation][k],
                                                 DL_VertexData(row.start, 0.0), row.slope,
                                                 row.alongPlate));
    }
}

// Section D-D only, on the box's inner faces (the left web's right face, the left faces of
// the others), stopping short of the bottom plate.
void SteelBoxCrossSection::BuildWebStiffeners(const SteelBoxInput& input) {
    const SectionPoints& p = points_[kStiffenerSection];
    const SteelBoxStiffenerLayout& l = input.stiffeners;
    const double tw = input.thicknesses.webThickness;
    const double unread = input.thicknesses.stiffenerThickness;
    const std::string grade = Tam::kSteelGrade;
    constexpr bool kOnRight = true;
    leftWebStiffeners_.emplace_back(p.U1, kLeftSlope, tw, l.stiffenerWidth, l.stiffenerFootWidth,
                                    p.leftClearHeight - kStiffenerFootGap,
                                    l.stiffenerChamferHeight, unread, l.copeRadius, grade,
                                    dimStyle_, kOnRight);
    centreWebStiffeners_.emplace_back(p.U2, kLeftSlope, kRightSlope, p.topThickness, tw,
                                      l.stiffenerWidth, l.stiffenerFootWidth,
                                      p.centreClearHeight - kStiffenerFootGap,
                                      l.stiffenerChamferHeight, unread, l.copeRadius, grade,
                                      dimStyle_, !kOnRight);
    rightWebStiffeners_.emplace_back(p.U3, kRightSlope, tw, l.stiffenerWidth,
                                     l.stiffenerFootWidth, p.rightClearHeight - kStiffenerFootGap,
                                     l.stiffenerChamferHeight, unread, l.copeRadius, grade,
                                     dimStyle_, !kOnRight);
}

// Under both cantilevers of every section at a diaphragm: from the outer closing plate to the
// web, notched for that section's cantilever rows.
void SteelBoxCrossSection::BuildBrackets(const SteelBoxInput& input) {
    const SteelBoxThicknesses& t = input.thicknesses;
    const double dT = bracketDepthAtTip_;
    const double dW = bracketDepthAtWeb_;
    for (size_t k = 1; k < kSectionCount; ++k) {
        const SectionPoints& p = points_[k];
        leftBrackets_.emplace_back(p.V1, p.Q1, p.U1, p.T1, leftCantileverFlatRows_[k],
                                   leftCantileverBulbRows_[k], dT, dW, kScallopRadius,
                                   t.bracketDiaphragmThickness, t.bracketBottomThickness,
                                   t.outerPlateThickness, t.webThickness);
        rightBrackets_.emplace_back(p.U3, p.T3, p.V2, p.Q2, rightCantileverFlatRows_[k],
                                    rightCantileverBulbRows_[k], dW, dT, kScallopRadius,
                                    t.bracketDiaphragmThickness, t.bracketBottomThickness,
                                    t.webThickness, t.outerPlateThickness);
    }
}

// Each half of the box between its two webs: full on C-C, with the rounded opening on B-B
// and A-A. The centre web's stiffeners stand on its left face, so the right half has no row
// on its left side.
void SteelBoxCrossSection::BuildDiaphragms(const SteelBoxInput& input) {
    const SteelBoxThicknesses& t = input.thicknesses;
    const double td = t.diaphragmThickness;
    const double tw = t.webThickness;
    const std::vector<Tam::BaseSteel> noRow;
    for (size_t k = 1; k < kSectionCount; ++k) {
        const SectionPoints& p = points_[k];
        const double tT = p.topThickness;
        if (k == kFullDiaphragmSection) {
            leftDiaphragms_.emplace_back(kLeftSlope, kLeftSlope, kRightSlope, p.U1, p.U2, p.F2,
                                         p.F1, topLeftRows_[k], bottomLeftRows_[k],
                                         leftWebRows_[k], centreWebRows_[k], kScallopRadius, td,
                                         tw, tT);
            rightDiaphragms_.emplace_back(kLeftSlope, kRightSlope, kRightSlope, p.U2, p.U3, p.F3,
                                          p.F2, topRightRows_[k], bottomRightRows_[k], noRow,
                                          rightWebRows_[k], kScallopRadius, td, tw, tT);
            continue;
        }
        leftDiaphragms_.emplace_back(kLeftSlope, kLeftSlope, kRightSlope, p.U1, p.U2, p.F2, p.F1,
                                     topLeftRows_[k], bottomLeftRows_[k], leftWebRows_[k],
                                     centreWebRows_[k], kScallopRadius, p.G1, kOpeningWidth,
                                     kOpeningHeight, kOpeningRadius, kOpeningOffsetX,
                                     kOpeningOffsetY, td, tw, tT);
        rightDiaphragms_.emplace_back(kLeftSlope, kRightSlope, kRightSlope, p.U2, p.U3, p.F3,
                                      p.F2, topRightRows_[k], bottomRightRows_[k], noRow,
                                      rightWebRows_[k], kScallopRadius, p.G2, kOpeningWidth,
                                      kOpeningHeight, kOpeningRadius, kOpeningOffsetX,
                                      kOpeningOffsetY, td, tw, tT);
    }
}

// A ring in each opening: every diaphragm after the full one of C-C, left half then right.
void SteelBoxCrossSection::BuildRingPlates(const SteelBoxInput& input) {
    const SteelBoxThicknesses& t = input.thicknesses;
    const double length = t.diaphragmThickness + kRingExtraLength;
    for (size_t i = 1; i < leftDiaphragms_.size(); ++i) {
        ringPlates_.emplace_back(leftDiaphragms_[i], t.ringThickness, length, Tam::kSteelGrade);
        ringPlates_.emplace_back(rightDiaphragms_[i], t.ringThickness, length, Tam::kSteelGrade);
    }
}

void SteelBoxCrossSection::BuildOpeningGroups() {
    const std::string grade = Tam::kSteelGrade;
    for (size_t i = 1; i < leftDiaphragms_.size(); ++i) {
        openingGroups_.emplace_back(leftDiaphragms_[i], kOpeningPlateLevel,
                                    spacings_[kLeftOpeningLeftPlate],
                                    spacings_[kLeftOpeningRightPlate], kOpeningRibHeight,
                                    kOpeningPlateThickness, kOpeningRibThickness,
                                    kGroupPlateLength, dimStyle_, grade);
        openingGroups_.emplace_back(rightDiaphragms_[i], kOpeningPlateLevel,
                                    spacings_[kRightOpeningLeftPlate],
                                    spacings_[kRightOpeningRightPlate], kOpeningRibHeight,
                                    kOpeningPlateThickness, kOpeningRibThickness,
                                    kGroupPlateLength, dimStyle_, grade);
    }
}

// One grid on each full diaphragm of C-C, between the lower faces at its two webs.
void SteelBoxCrossSection::BuildPlateGrids(double plateThickness) {
    const SectionPoints& p = points_[kFullDiaphragmSection];
    const std::string grade = Tam::kSteelGrade;
    gridGroups_.emplace_back(p.G1, p.G2, spacings_[kGridHeights], spacings_[kGridSpans],
                             plateThickness, kGroupPlateLength, dimStyle_, grade);
    gridGroups_.emplace_back(p.G2, p.G3, spacings_[kGridHeights], spacings_[kGridSpans],
                             plateThickness, kGroupPlateLength, dimStyle_, grade);
}

// Twenty per section: above the top plate the total width, the cantilevers and box halves,
// then the same with the stiffener spacings; below the bottom plate its overhangs and halves
// and its width; on the left the bracket tip, the plate thicknesses and the web height; on the
// right the bracket tip. Offsets count from the higher of the two points: the rise from a web
// to the crown is added where a part ends at a web, so that each chain over the top plate
// stands 10 s or 5 s over the crown as one line.
void SteelBoxCrossSection::BuildDimensions() {
    const std::string t1 = PairedSpacingText();
    const std::string t2 = HalfSpacingText();
    const std::string t3 = HalfSpacingText2();
    const std::string t4 = PairedSpacingText2();
    const std::string t5 = HalfSpacingDimText();
    const std::string t6 = HalfSpacingDimText2();
    const double s = s_;
    const double CL = leftCantilever_;
    const double CR = rightCantilever_;
    const double xL = HalfBox() + CL;
    const double xR = HalfBox() + CR;
    const double leftRise = kLeftSlope * (xL - CL);    // left web to crown
    const double rightFall = -kRightSlope * (xR - CR); // crown to right web
    const DL_PointData overhang(bottomOverhang_, 0.0);
    const DL_PointData tip(0.0, bracketDepthAtTip_);
    struct Row {
        DL_PointData from;
        DL_PointData to;
        double offset;
        LinearDimensionCode code;
        const std::string& text;
    };
    const std::string measured;
    for (const SectionPoints& p : points_) {
        const Row rows[] = {
            {p.P, p.T4, kFarOffset * s + kLeftSlope * xL, kDimensionAbove, measured},
            {p.P, p.T1, kMiddleOffset * s + leftRise, kDimensionAbove, measured},
            {p.T1, p.T2, kMiddleOffset * s, kDimensionAbove, measured},
            {p.T2, p.T3, kMiddleOffset * s, kDimensionAbove, measured},
            {p.T3, p.T4, kMiddleOffset * s + rightFall, kDimensionAbove, measured},
            {p.P, p.T1, kNearOffset * s + leftRise, kDimensionAbove, t1},
            {p.T1, p.T2, kNearOffset * s, kDimensionAbove, t2},
            {p.T2, p.T3, kNearOffset * s, kDimensionAbove, t3},
            {p.T3, p.T4, kNearOffset * s + rightFall, kDimensionAbove, t4},
            {p.G1 - overhang, p.G1, kNearOffset * s, kDimensionBelow, measured},
            {p.G1, p.G2, kNearOffset * s, kDimensionBelow, t5},
            {p.G2, p.G3, kNearOffset * s, kDimensionBelow, t6},
            {p.G3, p.G3 + overhang, kNearOffset * s, kDimensionBelow, measured},
            {p.G1 - overhang, p.G3 + overhang, kMiddleOffset * s, kDimensionBelow, measured},
            {p.P - tip, p.P, kNearOffset * s, kDimensionLeft, measured},
            {p.G1, p.F1, kMiddleOffset * s + CL, kDimensionLeft, measured},
            {p.F1, p.U1, kMiddleOffset * s + CL, kDimensionLeft, measured},
            {p.U1, p.T1, kMiddleOffset * s + CL, kDimensionLeft, measured},
            {p.G1, p.T1, kFarOffset * s + CL, kDimensionLeft, measured},
            {p.T4 - tip, p.T4, kNearOffset * s, kDimensionRight, measured},
        };
        for (const Row& row : rows) {
            dimensions_.emplace_back(row.from, row.to, row.offset, dimStyle_, row.code, row.text);
        }
    }
}

// Over the underside of each slope, one s above the middle of its stretch inside the box.
void SteelBoxCrossSection::BuildSlopeLabels() {
    const DL_PointData raise(0.0, s_);
    constexpr bool kOnLeft = true;
    for (const SectionPoints& p : points_) {
        slopeLabels_.emplace_back(Midpoint(p.U1, p.U2) + raise, dimStyle_.textStyle,
                                  dimStyle_.drawingScale, kLeftSlope, dimStyle_.textGap, kOnLeft);
        slopeLabels_.emplace_back(Midpoint(p.U2, p.U3) + raise, dimStyle_.textStyle,
                                  dimStyle_.drawingScale, kRightSlope, dimStyle_.textGap,
                                  !kOnLeft);
    }
}

void SteelBoxCrossSection::BuildTitles(const std::vector<DL_StyleData>& textStyles) {
    constexpr bool kLeftAnchored = true;
    constexpr bool kShowScale = true;
    for (size_t k = 0; k < points_.size(); ++k) {
        titles_.emplace_back(kSectionTitles[k], scale_,
                             points_[k].U2 + DL_PointData(0.0, kTitleRise * s_),
                             textStyles[kSectionTitleStyle], textStyles[kSectionSubtitleStyle],
                             !kLeftAnchored, kShowScale);
    }
}

// The "P" bubbles of section D-D point at the outer closing plates, outward and down.
void SteelBoxCrossSection::BuildLeaderLabels() {
    const SectionPoints& p = points_[kStiffenerSection];
    const DL_PointData drop(0.0, kOuterLabelDrop * bracketDepthAtTip_);
    constexpr bool kDrawCircle = true;
    leaderLabels_.emplace_back(p.V1 - drop, dimStyle_.textStyle, scale_,
                               static_cast<unsigned>(kLeaderDownRight), "", "", "P",
                               kOuterLabelLength, !kDrawCircle);
    leaderLabels_.emplace_back(p.V2 - drop, dimStyle_.textStyle, scale_,
                               static_cast<unsigned>(kLeaderDownLeft), "", "", "P",
                               kOuterLabelLength, !kDrawCircle);
}

// "C大样" around the chamfer edge of section D-D's left web stiffener.
void SteelBoxCrossSection::BuildCallout() {
    const Tam::WebVerticalStiffener& stiffener = leftWebStiffeners_.front();
    callouts_.emplace_back(stiffener.CentrePoint(), stiffener.HalfLength(), dimStyle_.textStyle,
                           scale_, kLeaderUpLeft, "C大样", kCalloutLength);
}

// Below section D-D, one girder height under its bottom plate's upper face at the left web.
void SteelBoxCrossSection::BuildNotes(const std::vector<DL_StyleData>& textStyles) {
    noteLines_.assign(std::begin(kNoteLines), std::end(kNoteLines));
    const DL_PointData position =
        points_[kStiffenerSection].F1 - DL_PointData(0.0, girderHeight_);
    notes_.emplace_back(position, textStyles[kSectionSubtitleStyle], scale_, noteLines_);
}

// ---- spacing completers ----

std::string SteelBoxCrossSection::PairedText(StiffenerSpacing first, StiffenerSpacing second,
                                             double span) const {
    const std::vector<double> a = ParseSpacingNotation(spacings_[first]);
    std::vector<double> b = ParseSpacingNotation(spacings_[second]);
    b.push_back(span - TruncatedSum(b));
    return JoinSpacingNotation(a, b, kTimes);
}

std::string SteelBoxCrossSection::HalfText(StiffenerSpacing notation) const {
    std::vector<double> values = ParseSpacingNotation(spacings_[notation]);
    values.push_back(HalfBox() - TruncatedSum(values));
    return ToSpacingNotation(values, kTimes);
}

std::string SteelBoxCrossSection::PairedSpacingText() const {
    return PairedText(kLeftCantileverFlats, kLeftCantileverBulbs, leftCantilever_);
}

std::string SteelBoxCrossSection::PairedSpacingText2() const {
    return PairedText(kRightCantileverBulbs, kRightCantileverFlats, rightCantilever_);
}

std::string SteelBoxCrossSection::HalfSpacingText() const { return HalfText(kTopLeftBulbs); }

std::string SteelBoxCrossSection::HalfSpacingText2() const { return HalfText(kTopRightBulbs); }

std::string SteelBoxCrossSection::HalfSpacingDimText() const {
    return HalfText(kBottomLeftFlats) + kShowMeasured;
}

std::string SteelBoxCrossSection::HalfSpacingDimText2() const {
    return HalfText(kBottomRightFlats) + kShowMeasured;
}

}  // namespace bridge
