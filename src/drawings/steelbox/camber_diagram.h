// The girder's camber diagram ("预拱度"): a baseline along the whole girder, the camber curve
// above it through the ordinates given at stations in every span, a value label on every
// non-zero ordinate, and dimension lines for the spans and the station spacings.
//
// Lengths are millimetres; the ordinates are in the units of the camber table and drawn
// multiplied by the exaggeration factor, and their labels show the given values again. The
// constructor computes everything. Nothing writes the diagram yet: the steel box sheet builds
// it and leaves it out of the drawing.
#pragma once

#include "annotation/dimension.h"
#include "annotation/label.h"
#include "annotation/text.h"
#include "drawing/configuration.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"

#include <dl_entities.h>

#include <string>
#include <utility>
#include <vector>

namespace bridge {

// One span's camber table: the station spacings from the span's start and the ordinate at each
// of those stations, both in spacing notation.
using SpanCamber = std::pair<std::string, std::string>;

class CamberDiagram {
public:
    // origin: the title's point; the diagram is centred under it. scale: of the texts and
    // offsets. spanCamber: one entry per span, from the first. factor: the vertical
    // exaggeration of the ordinates. dimStyle: of every dimension; its text style is the value
    // labels' style.
    //
    // A station without an ordinate, and an entry beyond the last span, have no place in the
    // diagram: they are skipped and reported on standard error.
    CamberDiagram(const DL_PointData& origin, unsigned scale, const DL_StyleData& titleStyle,
                  const DL_StyleData& scaleStyle, const std::string& spanNotation,
                  const std::vector<SpanCamber>& spanCamber, unsigned factor,
                  DimStyleSettings dimStyle);

    // The start point, then one point per station, span by span.
    const std::vector<DL_VertexData>& Curve() const { return curve_; }
    const std::vector<ValueLabel>& ValueLabels() const { return valueLabels_; }
    const LineData& Baseline() const { return baseline_; }
    const ViewTitle& Title() const { return title_; }
    // The span dimensions, then the merged station chain.
    const std::vector<LinearDimension>& Dimensions() const { return dimensions_; }

private:
    void BuildSpanDimensions(const std::vector<double>& spans);
    void BuildCurve(const std::vector<SpanCamber>& spanCamber);
    void BuildStationChain();

    unsigned scale_;
    double s_;
    double f_;
    DimStyleSettings dimStyle_;
    DL_PointData start_;                    // A
    double total_ = 0.0;                    // T, summed as whole millimetres
    std::vector<DL_PointData> spanStarts_;  // S0..S(n−1)
    std::vector<DL_PointData> baselinePoints_;  // B: the curve's points dropped onto the baseline

    std::vector<DL_VertexData> curve_;
    std::vector<ValueLabel> valueLabels_;
    LineData baseline_;
    ViewTitle title_;
    std::vector<LinearDimension> dimensions_;
};

}  // namespace bridge
