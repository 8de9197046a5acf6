// The dimensions of the slab bridge sheet: bar-spacing chains and overall dimensions of the
// cross section, then of the elevation, appended in this order.
//
// Chains go through BuildDimensionChain, which merges runs of exactly equal lengths: every
// point here is composed by the same additions as the dots it measures, so equal spacings
// give equal lengths.
#include "drawings/slab/slab_bridge.h"
#include "drawings/slab/slab_geometry.h"

namespace bridge {
namespace {

// Whether the chain moves the text of its first and last dimension outside when too wide.
struct ChainEnds {
    bool firstOutside;
    bool lastOutside;
};
constexpr ChainEnds kTextsInside{false, false};
constexpr ChainEnds kTextsOutside{true, true};

DL_PointData Lifted(const DL_PointData& point, double dy) {
    return point + DL_PointData(0, dy, 0);
}

DL_PointData AtX(double x, const DL_PointData& point) { return DL_PointData(x, point.y, 0); }

void Append(std::vector<LinearDimension>& to, const std::vector<LinearDimension>& list) {
    to.insert(to.end(), list.begin(), list.end());
}

void AppendChain(std::vector<LinearDimension>& to, const std::vector<LinearDimension>& chain,
                 ChainEnds ends) {
    Append(to, BuildDimensionChain(chain, ends.firstOutside, ends.lastOutside));
}

}  // namespace

void SlabBridgeDrawing::BuildSectionDimensions() {
    const double top = covers_[kTopCover];
    const double bottom = covers_[kBottomCover];
    const std::array<DL_PointData, 8>& w = w_;
    const double s15 = ScaleTimes(15);
    const double s18 = ScaleTimes(18);
    const double s20 = ScaleTimes(20);
    const double s22 = ScaleTimes(22);

    // 1. Top chain: the pairs of the left group at the slab top, those of the middle and right
    // groups between the dot centres, each step from one group to the next at the slab top. A
    // middle group without dots is stepped over.
    std::vector<LinearDimension> topChain;
    std::vector<DL_PointData> left = Centres(topLeftDots_);
    topChain.push_back(Dim(w[0], Lifted(left.front(), top), s15, kDimensionAbove));
    for (size_t i = 0; i + 1 < left.size(); ++i) {
        topChain.push_back(
            Dim(Lifted(left[i], top), Lifted(left[i + 1], top), s15, kDimensionAbove));
    }
    DL_PointData previousEnd = left.back();
    for (const std::vector<SolidCircle>* group : {&topMiddleDots_, &topRightDots_}) {
        const std::vector<DL_PointData> centres = Centres(*group);
        if (centres.empty()) continue;
        topChain.push_back(Dim(Lifted(previousEnd, top), Lifted(centres.front(), top), s15,
                               kDimensionAbove));
        for (size_t i = 0; i + 1 < centres.size(); ++i) {
            topChain.push_back(Dim(centres[i], centres[i + 1], s15, kDimensionAbove));
        }
        previousEnd = centres.back();
    }
    topChain.push_back(Dim(Lifted(previousEnd, top), w[1], s15, kDimensionAbove));
    AppendChain(linearDimensions_, topChain, kTextsInside);

    // 2. Top overall.
    linearDimensions_.push_back(Dim(w[0], w[1], s20, kDimensionAbove));

    // 3. Bottom chain, at the slab underside.
    const std::vector<DL_PointData> bars = Centres(bottomDots_);
    std::vector<LinearDimension> bottomChain;
    bottomChain.push_back(Dim(w[5], Lifted(bars.front(), -bottom), s15, kDimensionBelow));
    for (size_t i = 0; i + 1 < bars.size(); ++i) {
        bottomChain.push_back(
            Dim(Lifted(bars[i], -bottom), Lifted(bars[i + 1], -bottom), s15, kDimensionBelow));
    }
    bottomChain.push_back(Dim(Lifted(bars.back(), -bottom), w[4], s15, kDimensionBelow));
    AppendChain(linearDimensions_, bottomChain, kTextsInside);

    // 4. Bottom overall: left cantilever, slab, right cantilever.
    linearDimensions_.push_back(Dim(AtX(w[0].x, w[5]), w[5], s20, kDimensionBelow));
    linearDimensions_.push_back(Dim(w[5], w[4], s20, kDimensionBelow));
    linearDimensions_.push_back(Dim(w[4], AtX(w[1].x, w[4]), s20, kDimensionBelow));

    // 5. Left chain, bottom to top: bottom bars, cantilever bars at the root and at the tip,
    // top bars.
    const double x0 = w[0].x;
    const DL_PointData underside = AtX(x0, w[5]);
    const DL_PointData bottomBars = AtX(x0, bars.front());
    const DL_PointData rootBars = AtX(x0, LastCentre(leftCantileverDots_));
    const DL_PointData tipBars = AtX(x0, FirstCentre(leftCantileverDots_));
    const DL_PointData topBars = AtX(x0, left.front());
    AppendChain(linearDimensions_,
                {Dim(underside, bottomBars, s15, kDimensionLeft),
                 Dim(bottomBars, rootBars, s15, kDimensionLeft),
                 Dim(rootBars, tipBars, s15, kDimensionLeft),
                 Dim(tipBars, topBars, s15, kDimensionLeft),
                 Dim(topBars, w[0], s15, kDimensionLeft)},
                kTextsOutside);

    // 6. Left overall.
    linearDimensions_.push_back(Dim(underside, w[0], s22, kDimensionLeft));

    // 7. Right chain: slab below the cantilever root, the cantilever's slope, its tip.
    const double x1 = w[1].x;
    AppendChain(linearDimensions_,
                {Dim(AtX(x1, w[4]), AtX(x1, w[3]), s18, kDimensionRight),
                 Dim(AtX(x1, w[3]), w[2], s18, kDimensionRight),
                 Dim(w[2], w[1], s18, kDimensionRight)},
                kTextsOutside);

    // 8. Right overall.
    linearDimensions_.push_back(Dim(AtX(x1, w[4]), w[1], s22, kDimensionRight));
}

void SlabBridgeDrawing::BuildElevationDimensions() {
    const double gap = dimensions_[kEndGap];
    const std::array<DL_PointData, 4>& h = h_;
    const DL_PointData leftBackLine = h[3] + DL_PointData(-gap, 0, 0);
    const DL_PointData rightBackLine = h[2] + DL_PointData(gap, 0, 0);

    // 9. Bottom chain: end gap, the transverse bars at the underside, end gap.
    const double s13 = ScaleTimes(13);
    std::vector<DL_PointData> feet;
    for (const LineData& stirrup : elevationStirrupLines_) {
        feet.push_back(Lifted(stirrup.GetEndPoint(), -bottomRunHeight_));
    }
    std::vector<LinearDimension> bottomChain;
    bottomChain.push_back(Dim(leftBackLine, h[3], s13, kDimensionBelow));
    bottomChain.push_back(Dim(h[3], feet.front(), s13, kDimensionBelow));
    for (size_t i = 0; i + 1 < feet.size(); ++i) {
        bottomChain.push_back(Dim(feet[i], feet[i + 1], s13, kDimensionBelow));
    }
    bottomChain.push_back(Dim(feet.back(), h[2], s13, kDimensionBelow));
    bottomChain.push_back(Dim(h[2], rightBackLine, s13, kDimensionBelow));
    AppendChain(linearDimensions_, bottomChain, kTextsOutside);

    // 10. Slab length; 11. span.
    linearDimensions_.push_back(Dim(h[3], h[2], ScaleTimes(18), kDimensionBelow));
    linearDimensions_.push_back(Dim(leftBackLine, rightBackLine, ScaleTimes(23), kDimensionBelow));

    // 12. Left chain, bottom to top: bottom bars, cantilever bars at the root and the tip, top
    // bars.
    const double s7 = ScaleTimes(7);
    const double x = h[3].x;
    const DL_PointData bottomBars(x, elevationBarLines_[1].GetStartPoint().y, 0);
    const DL_PointData rootBars(x, elevationBarLines_[3].GetStartPoint().y, 0);
    const DL_PointData tipBars(x, elevationBarLines_[2].GetStartPoint().y, 0);
    const DL_PointData topBars(x, elevationBarLines_[0].GetStartPoint().y, 0);
    AppendChain(linearDimensions_,
                {Dim(h[3], bottomBars, s7, kDimensionLeft),
                 Dim(bottomBars, rootBars, s7, kDimensionLeft),
                 Dim(rootBars, tipBars, s7, kDimensionLeft),
                 Dim(tipBars, topBars, s7, kDimensionLeft),
                 Dim(topBars, h[0], s7, kDimensionLeft)},
                kTextsOutside);

    // 13. Slab thickness.
    linearDimensions_.push_back(Dim(h[3], h[0], ScaleTimes(15), kDimensionLeft));
}

}  // namespace bridge
