#include "geometry/section_properties.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bridge {
namespace {

const double kTanPiOver8 = std::tan(3.141592653589793 / 8.0);

// Within `relative` of the expected magnitude, or within `absolute` for values near 0.
void ExpectClose(double actual, double expected, double relative, double absolute = 0.0) {
    ASSERT_TRUE(std::isfinite(actual));
    EXPECT_NEAR(actual, expected, std::fmax(absolute, relative * std::fabs(expected)));
}

struct OutlineCase {
    std::string name;
    std::vector<DL_VertexData> vertices;
    double area;
    double centroidX;
    double centroidY;
    double ix;  // about y = 0
};

// References from a dense discretisation (every arc as 20 000 chords or more, then the
// polygon formulas), written independently of the code under test.
std::vector<OutlineCase> OutlineCases() {
    return {
        {"Square", {{0, 0, 0, 0}, {2, 0, 0, 0}, {2, 2, 0, 0}, {0, 2, 0, 0}}, 4, 1, 1, 16.0 / 3.0},
        {"SquareClockwise", {{0, 0, 0, 0}, {0, 2, 0, 0}, {2, 2, 0, 0}, {2, 0, 0, 0}}, -4, 1, 1,
         -16.0 / 3.0},
        // The right edge a quarter arc of radius √2 about (1, 1), bulging outwards. Without
        // the segment's parallel-axis term the moment would be 5.45206.
        {"SquareWithArc", {{0, 0, 0, 0}, {2, 0, 0, kTanPiOver8}, {2, 2, 0, 0}, {0, 2, 0, 0}},
         4.570796325, 1.145853505, 1, 6.022861155},
        {"FilletedSquare",
         {{0, 1, 0, kTanPiOver8}, {1, 0, 0, 0}, {9, 0, 0, kTanPiOver8}, {10, 1, 0, 0},
          {10, 9, 0, kTanPiOver8}, {9, 10, 0, 0}, {1, 10, 0, kTanPiOver8}, {0, 9, 0, 0}},
         99.14159265, 5, 5, 3292.257363},
        // More than a half circle outwards on the right, a shallow arc inwards on the left.
        {"BigAndNegativeBulges", {{0, 0, 0, 0}, {4, 0, 0, 2.0}, {4, 3, 0, 0}, {0, 3, 0, -0.3}},
         20.5561417, 3.630477471, 1.5, 63.78847748},
        // The filleted sample outline with bulges on both sides (rounded vertices).
        {"SampleChain",
         {{0, 0, 0, 0}, {39.464116, 0, 0, 0.767323}, {42.464165, 11.196124, 0, 0},
          {15.999935, 26.475586, 0, -0.267947}, {12, 33.403752, 0, 0}, {12, 192, 0, 0.414214},
          {4, 200, 0, 0}, {0, 200, 0, 0}},
         3020.030363, 10.0864265, 80.79077144, 31561061.87},
        {"Empty", {}, 0, 0, 0, 0},
        {"SingleVertex", {{3, 4, 0, 0.5}}, 0, 0, 0, 0},
    };
}

TEST(SectionProperties, OutlinesMatchDenseDiscretisation) {
    for (const OutlineCase& c : OutlineCases()) {
        SCOPED_TRACE(c.name);
        ExpectClose(PolylineArea(c.vertices), c.area, 1e-8, 1e-12);
        const DL_VertexData centroid = PolylineCentroid(c.vertices);
        ExpectClose(centroid.x, c.centroidX, 1e-8, 1e-9);
        ExpectClose(centroid.y, c.centroidY, 1e-8, 1e-9);
        EXPECT_EQ(centroid.z, 0.0);
        EXPECT_EQ(centroid.bulge, 0.0);
        ExpectClose(PolylineIx(c.vertices), c.ix, 1e-8, 1e-12);
    }
}

// Small outlines far from the origin: their products of large coordinates cancel, and the
// measures must come out as those of the same outline at the origin, moved.
TEST(SectionProperties, SmallOutlinesFarFromTheOrigin) {
    struct FarCase {
        std::string name;
        std::vector<DL_VertexData> vertices;
        double area, centroidX, centroidY, ix;
    };
    // Rectangles b × h with the lower left corner (x0, y0): centroid (x0 + b/2, y0 + h/2),
    // Ix about y = 0 = A yc² + b h³ / 12.
    const std::vector<FarCase> rectangles = {
        {"HalfSquareAt1e7",
         {{1e7, 1e7, 0, 0}, {1e7 + 0.5, 1e7, 0, 0}, {1e7 + 0.5, 1e7 + 0.5, 0, 0},
          {1e7, 1e7 + 0.5, 0, 0}},
         0.25, 10000000.25, 10000000.25, 25000001250000.0208333},
        {"RectangleAt1e6Minus2e6",
         {{1e6, -2e6, 0, 0}, {1e6 + 3.3, -2e6, 0, 0}, {1e6 + 3.3, -2e6 + 2.31, 0, 0},
          {1e6, -2e6 + 2.31, 0, 0}},
         7.623, 1000001.65, -1999998.845, 30491964781753.5584},
    };
    for (const FarCase& c : rectangles) {
        SCOPED_TRACE(c.name);
        ExpectClose(PolylineArea(c.vertices), c.area, 1e-9);
        const DL_VertexData centroid = PolylineCentroid(c.vertices);
        EXPECT_NEAR(centroid.x, c.centroidX, 1e-6);
        EXPECT_NEAR(centroid.y, c.centroidY, 1e-6);
        ExpectClose(PolylineIx(c.vertices), c.ix, 1e-9);
    }

    // Every outline with an area, arcs included, moved far away: the same area, the centroid
    // moved with it, and Ix about y = 0 by the parallel-axis rule Ix + 2 dy A yc + dy² A.
    const DL_PointData offsets[] = {{1e7, 1e7}, {1e6, -2e6}, {-3e5, 4e6}};
    for (const OutlineCase& c : OutlineCases()) {
        if (c.area == 0.0) continue;
        for (const DL_PointData& d : offsets) {
            SCOPED_TRACE(c.name + " moved by " + std::to_string(d.x) + ", " + std::to_string(d.y));
            std::vector<DL_VertexData> moved;
            for (const DL_VertexData& v : c.vertices) {
                moved.emplace_back(v.x + d.x, v.y + d.y, 0.0, v.bulge);
            }
            ExpectClose(PolylineArea(moved), c.area, 1e-8);
            const DL_VertexData centroid = PolylineCentroid(moved);
            EXPECT_NEAR(centroid.x, c.centroidX + d.x, 1e-6);
            EXPECT_NEAR(centroid.y, c.centroidY + d.y, 1e-6);
            ExpectClose(PolylineIx(moved),
                        c.ix + 2.0 * d.y * c.area * c.centroidY + d.y * d.y * c.area, 1e-8);
        }
    }
}

TEST(SectionProperties, QuarterArcSegment) {
    const DL_VertexData start(2, 0, 0, kTanPiOver8);
    const DL_PointData end(2, 2, 0);
    EXPECT_NEAR(SegmentArea(start, end), 3.141592653589793 / 2.0 - 1.0, 1e-14);
    const DL_VertexData centroid = SegmentCentroid(start, end);
    EXPECT_NEAR(centroid.x, 2.1679589293, 1e-10);  // on the side the arc bulges to
    EXPECT_NEAR(centroid.y, 1.0, 1e-14);
    EXPECT_EQ(centroid.bulge, 0.0);
    // The segment's own moment about its centroidal axis: 5.45206 − 16/3.
    EXPECT_NEAR(SegmentIx(start, end), 0.1187314967, 1e-10);

    // Mirrored: every measure changes sign and the centroid moves to the other side.
    const DL_VertexData inwards(2, 0, 0, -kTanPiOver8);
    EXPECT_NEAR(SegmentArea(inwards, end), -(3.141592653589793 / 2.0 - 1.0), 1e-14);
    EXPECT_NEAR(SegmentCentroid(inwards, end).x, 1.8320410707, 1e-10);
    EXPECT_NEAR(SegmentIx(inwards, end), -0.1187314967, 1e-10);
}

struct SegmentCase {
    std::string name;
    DL_VertexData start;
    DL_PointData end;
    double area;
    double centroidX;
    double centroidY;
    double ix;
};

// References: the circular-segment formulas evaluated with 60 significant digits (mpmath).
// Small bulges are where the double-precision closed forms cancel to nothing: θ − sin θ is
// exactly 0 in double arithmetic for θ below about 1e-8.
TEST(SectionProperties, SegmentMeasuresStayAccurateForEveryBulge) {
    const std::vector<SegmentCase> cases = {
        {"Bulge1e-9", {0, 0, 0, 1e-9}, {1000, 0, 0}, 0.00033333333333333333, 500, -2.0e-7,
         5.7142855125189467e-18},
        {"Bulge1e-6", {0, 0, 0, 1e-6}, {1000, 0, 0}, 0.3333333333334, 500, -0.00020000000000001714,
         5.7142857142871111e-9},
        {"Bulge1e-4", {0, 0, 0, 1e-4}, {1000, 0, 0}, 33.3333334, 500, -0.020000000017142857,
         0.0057142857282539682},
        {"Bulge0.17", {0, 0, 0, 0.17}, {1000, 0, 0}, 56992.860613357759, 500, -34.083209278046891,
         28271143.598485457},
        {"Bulge0.18", {0, 0, 0, 0.18}, {1000, 0, 0}, 60387.019565650975, 500, -36.09863049407729,
         33587462.28194474},
        {"BulgeMinus0.5", {0, 0, 0, -0.5}, {1000, 0, 0}, -174724.69453187978, 500,
         101.94078708564328, -755392859.90861158},
        {"Bulge2", {0, 0, 0, 2}, {1000, 0, 0}, 1052459.9357766332, 500, -454.17957776876309,
         72743492455.789913},
        {"SlantedBulge0.05", {100, 200, 0, 0.05}, {700, -100, 0}, 7503.7486618290906,
         396.99935782061032, 43.998715641220647, 33901955.710699617},
        {"SlantedBulgeMinus3e-7", {100, 200, 0, -3e-7}, {700, -100, 0}, -0.04500000000000081,
         400.000018, 50.000036, -202.5000000000328},
        {"SlantedBulge1.5", {100, 200, 0, 1.5}, {700, -100, 0}, 306393.96754499783,
         300.78256691820215, -148.4348661635957, 6527516393.1754705},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectClose(SegmentArea(c.start, c.end), c.area, 1e-10);
        const DL_VertexData centroid = SegmentCentroid(c.start, c.end);
        ExpectClose(centroid.x, c.centroidX, 1e-12);
        ExpectClose(centroid.y, c.centroidY, 1e-9, 1e-12);
        ExpectClose(SegmentIx(c.start, c.end), c.ix, 1e-9, 1e-20);
    }
}

TEST(SectionProperties, StraightAndDegenerateSegments) {
    // Straight: no segment area, the chord midpoint (z included), no own moment.
    const DL_VertexData straight(0, 0, 2, 0);
    EXPECT_EQ(SegmentArea(straight, DL_PointData(4, 2, 6)), 0.0);
    const DL_VertexData mid = SegmentCentroid(straight, DL_PointData(4, 2, 6));
    EXPECT_EQ(mid.x, 2.0);
    EXPECT_EQ(mid.y, 1.0);
    EXPECT_EQ(mid.z, 4.0);
    EXPECT_EQ(SegmentIx(straight, DL_PointData(4, 2, 6)), 0.0);
    // A bulge at or below 1e-10 counts as straight for the centroid and the moment.
    EXPECT_EQ(SegmentCentroid(DL_VertexData(0, 0, 0, 1e-10), DL_PointData(4, 0, 0)).y, 0.0);
    EXPECT_EQ(SegmentIx(DL_VertexData(0, 0, 0, -1e-10), DL_PointData(4, 0, 0)), 0.0);

    // Coincident vertices with a bulge have no arc.
    const DL_VertexData repeated(5, 5, 0, 0.7);
    EXPECT_EQ(SegmentArea(repeated, DL_PointData(5, 5, 0)), 0.0);
    const DL_VertexData at = SegmentCentroid(repeated, DL_PointData(5, 5, 0));
    EXPECT_EQ(at.x, 5.0);
    EXPECT_EQ(at.y, 5.0);
    EXPECT_EQ(SegmentIx(repeated, DL_PointData(5, 5, 0)), 0.0);
    const std::vector<DL_VertexData> withRepeat = {
        {0, 0, 0, 0}, {2, 0, 0, 0.4}, {2, 0, 0, 0}, {2, 2, 0, 0}, {0, 2, 0, 0}};
    EXPECT_DOUBLE_EQ(PolylineArea(withRepeat), 4.0);
    EXPECT_DOUBLE_EQ(PolylineIx(withRepeat), 16.0 / 3.0);
}

TEST(SectionProperties, ZeroAreaOutlineHasItsCentroidAtTheOrigin) {
    const std::vector<std::vector<DL_VertexData>> outlines = {
        {{1, 1, 0, 0}, {3, 3, 0, 0}},                                // a line there and back
        {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 0}},                  // collinear
        {{0.1, 0.3, 0, 0}, {0.2, 0.5, 0, 0}, {0.3, 0.7, 0, 0}},      // collinear, noisy products
        {{500.1, 300.3, 0, 0}, {600.2, 400.4, 0, 0}, {700.3, 500.5, 0, 0}},
        {{1e7, 1e7, 0, 0}, {1e7 + 2, 1e7 + 2, 0, 0}},                // there and back, far away
        // Collinear in decimals, though each coordinate rounds by up to 2e-10 at this size.
        {{1e6 + 0.1, 2e6 + 0.3, 0, 0}, {1e6 + 0.2, 2e6 + 0.5, 0, 0}, {1e6 + 0.3, 2e6 + 0.7, 0, 0}},
    };
    for (const std::vector<DL_VertexData>& outline : outlines) {
        EXPECT_NEAR(PolylineArea(outline), 0.0, 1e-9);
        const DL_VertexData centroid = PolylineCentroid(outline);
        EXPECT_EQ(centroid.x, 0.0);
        EXPECT_EQ(centroid.y, 0.0);
        EXPECT_EQ(centroid.z, 0.0);
        EXPECT_EQ(centroid.bulge, 0.0);
    }
    // A small outline far from the origin still has its own centroid.
    const std::vector<DL_VertexData> far = {
        {1e6, 1e6, 0, 0}, {1e6 + 1, 1e6, 0, 0}, {1e6 + 1, 1e6 + 1, 0, 0}, {1e6, 1e6 + 1, 0, 0}};
    EXPECT_NEAR(PolylineArea(far), 1.0, 1e-9);
    EXPECT_NEAR(PolylineCentroid(far).x, 1e6 + 0.5, 1e-3);
    EXPECT_NEAR(PolylineCentroid(far).y, 1e6 + 0.5, 1e-3);
}

}  // namespace
}  // namespace bridge
