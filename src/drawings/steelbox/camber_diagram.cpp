#include "drawings/steelbox/camber_diagram.h"

#include "geometry/spacing_notation.h"
#include "platform/console_streams.h"

#include <algorithm>
#include <cmath>

namespace bridge {
namespace {

// The diagram hangs this many exaggeration factors below its title.
constexpr double kDropInFactors = 20.0;

void Report(const std::string& message) { platform::Err() << "Camber diagram: " << message << '\n'; }

}  // namespace

CamberDiagram::CamberDiagram(const DL_PointData& origin, unsigned scale,
                             const DL_StyleData& titleStyle, const DL_StyleData& scaleStyle,
                             const std::string& spanNotation,
                             const std::vector<SpanCamber>& spanCamber, unsigned factor,
                             DimStyleSettings dimStyle)
    : scale_(scale),
      s_(static_cast<double>(scale)),
      f_(static_cast<double>(factor)),
      dimStyle_(std::move(dimStyle)),
      title_("预拱度", scale, origin, titleStyle, scaleStyle, false, false) {
    const std::vector<double> spans = ParseSpacingNotation(spanNotation);
    // The girder's length in whole millimetres, truncated after every span.
    for (double length : spans) total_ = std::trunc(total_ + length);
    start_ = origin + DL_PointData(-0.5 * total_, -kDropInFactors * f_);
    BuildSpanDimensions(spans);
    BuildCurve(spanCamber);
    BuildStationChain();
    baseline_ = LineData(start_, start_ + DL_PointData(total_, 0.0));
}

// One dimension per span below the baseline; the spans' starts are kept for the curve.
void CamberDiagram::BuildSpanDimensions(const std::vector<double>& spans) {
    DL_PointData support = start_;
    double reach = 0.0;
    for (double length : spans) {
        spanStarts_.push_back(support);
        reach += length;
        const DL_PointData next = start_ + DL_PointData(reach, 0.0);
        dimensions_.emplace_back(support, next, 15.0 * s_, dimStyle_, kDimensionBelow, "");
        support = next;
    }
}

// From the start point, one point per station at its exaggerated ordinate, each span's
// stations measured from the span's start; every non-zero ordinate is labelled with its given
// value (the drawn height divided by the factor).
void CamberDiagram::BuildCurve(const std::vector<SpanCamber>& spanCamber) {
    curve_.emplace_back(start_, 0.0);
    baselinePoints_.push_back(start_);
    if (spanCamber.size() > spanStarts_.size()) {
        Report(std::to_string(spanCamber.size() - spanStarts_.size()) +
               " camber table(s) beyond the last span skipped");
    }
    const size_t spans = std::min(spanCamber.size(), spanStarts_.size());
    for (size_t j = 0; j < spans; ++j) {
        const std::vector<double> spacings = ParseSpacingNotation(spanCamber[j].first);
        const std::vector<double> ordinates = ParseSpacingNotation(spanCamber[j].second);
        if (ordinates.size() < spacings.size()) {
            Report("span " + std::to_string(j + 1) + ": " +
                   std::to_string(spacings.size() - ordinates.size()) +
                   " station(s) without an ordinate skipped");
        }
        const DL_PointData& spanStart = spanStarts_[j];
        const size_t stations = std::min(spacings.size(), ordinates.size());
        double k = 0.0;
        for (size_t i = 0; i < stations; ++i) {
            k += spacings[i];
            const double v = ordinates[i] * f_;
            const DL_PointData foot = spanStart + DL_PointData(k, 0.0);
            const DL_PointData point = spanStart + DL_PointData(k, v);
            curve_.emplace_back(point, 0.0);
            baselinePoints_.push_back(foot);
            // The label measures the line from the foot to the point, which has no sign: an
            // ordinate below the baseline takes a negative factor to read as given. v ≠ 0
            // implies a factor ≠ 0.
            if (v != 0.0) {
                const double labelFactor = (v < 0.0 ? -1.0 : 1.0) / f_;
                valueLabels_.emplace_back(foot, point, scale_, dimStyle_.textStyle, labelFactor);
            }
        }
    }
}

// The spacings of all stations in one chain, across the supports, so that equal spacings on
// both sides of a support merge.
void CamberDiagram::BuildStationChain() {
    if (curve_.size() <= 1) return;
    std::vector<LinearDimension> stations;
    for (size_t i = 0; i + 1 < baselinePoints_.size(); ++i) {
        stations.emplace_back(baselinePoints_[i], baselinePoints_[i + 1], 10.0 * s_, dimStyle_,
                              kDimensionBelow, "");
    }
    const std::vector<LinearDimension> chain = BuildDimensionChain(stations, false, false);
    dimensions_.insert(dimensions_.end(), chain.begin(), chain.end());
}

}  // namespace bridge
