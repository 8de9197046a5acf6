/*
 * Builds camber diagrams from short span and ordinate strings and compares their curve, labels,
 * dimensions and console reports with values worked out by hand. Build puts the diagrams at one
 * fixed point, so expected coordinates follow from the spans, ordinates and factor: the baseline
 * starts at A = (30000 − length / 2, −10000 − 20 × factor), and a station's point lies ordinate ×
 * factor above it. SetUp has to install the configuration first, because Build takes its styles
 * from the globals. The sheet's own table is checked in detail, then small inputs cover other
 * factors, negative ordinates, mismatched tables and fractional spans.
 */
#include "drawings/steelbox/camber_diagram.h"

#include "drawing/configuration.h"
#include "support/capture_stream.h"
#include "support/fixture_configuration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace bridge {
namespace {

// The steel box sheet's camber table.
const std::vector<SpanCamber> kSheetCamber = {
    {"500+1000+2000+8*2500+1500", "0.2+0.6+1.3+2.1+2.8+3.2+3.1+2.5+1.8+1.0+0.3+0.0"},
    {"1500+11*2500+1000", "0.4+1.5+2.6+3.7+4.4+4.7+4.5+3.9+2.9+1.8+0.8+0.2+0.0"},
    {"1000+11*2500+1000+500", "0.6+2.4+4.6+6.8+8.6+9.9+10.5+10.3+9.2+7.3+4.8+1.8+0.6+0.0"},
};

class CamberDiagramView : public ::testing::Test {
protected:
    // Runs before each test body, so the Globals() read in Build already hold the fixture's
    // styles.
    void SetUp() override { test::InstallFixtureConfiguration(); }

    // The fixture's Dim50 with linear factor 1, so merged texts read in millimetres.
    static CamberDiagram Build(const std::string& spans, const std::vector<SpanCamber>& camber,
                               unsigned factor = 1000) {
        // A copy, so the changed linear factor stays out of the shared configuration that other
        // tests read.
        DimStyleSettings style = Globals().dimStyles.Dim50;
        style.linearFactor = 1.0;
        const DL_StyleData& standard = Globals().styles.standard;
        // The 200 is the s of the dimension offsets checked further down: 15 × 200 = 3000 for the
        // spans and 10 × 200 = 2000 for the station chain.
        return CamberDiagram(DL_PointData(30000, -10000), 200, standard, standard, spans, camber,
                             factor, style);
    }
};

// Failures here do not stop the test, so one run shows each point that is off; the text in what
// tells which one it was.
void ExpectPoint(const DL_PointData& actual, double x, double y, const std::string& what) {
    EXPECT_NEAR(actual.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y, y, 1e-9) << what;
}

TEST_F(CamberDiagramView, SheetCamberCurveAndBaseline) {
    const CamberDiagram c = Build("25000+30000+30000", kSheetCamber);
    EXPECT_EQ(c.Title().Title().Text(), "预拱度");
    EXPECT_FALSE(c.Title().ShowsScale());

    // A = (30000 − 85000 / 2, −10000 − 20 × 1000); the spans start at −12500, 12500, 42500.
    ExpectPoint(c.Baseline().GetStartPoint(), -12500, -30000, "baseline");
    // The baseline spans the whole girder: −12500 + 85000 = 72500.
    ExpectPoint(c.Baseline().GetEndPoint(), 72500, -30000, "baseline");
    const std::vector<DL_VertexData>& curve = c.Curve();
    // The curve opens with A itself, then has one point per station. The first span gives 3 + 8 +
    // 1 = 12 because 8*2500 counts as eight stations. The check is fatal since fixed indices up to
    // 39 follow.
    ASSERT_EQ(curve.size(), 40u);  // 1 + 12 + 13 + 14
    ExpectPoint(curve[0], -12500, -30000, "start");
    ExpectPoint(curve[1], -12000, -29800, "first station");   // 500 in, 0.2 × 1000 up
    ExpectPoint(curve[12], 12500, -30000, "first support");   // the span's last ordinate 0.0
    ExpectPoint(curve[13], 14000, -29600, "second span");     // 1500 in, 0.4 × 1000 up
    ExpectPoint(curve[39], 72500, -30000, "end");
    size_t top = 0;
    for (size_t i = 0; i < curve.size(); ++i) {
        // The strict comparison keeps the first of equally high points. A bulge of 0 makes the
        // segment after a vertex straight, so the curve is a plain chain of lines.
        if (curve[i].y > curve[top].y) top = i;
        EXPECT_EQ(curve[i].bulge, 0.0) << i;
    }
    // 10.5 in the third span, 1000 + 6 × 2500 from its start.
    ExpectPoint(curve[top], 58500, -19500, "highest point");
}

TEST_F(CamberDiagramView, EveryNonZeroOrdinateIsLabelledWithItsValue) {
    const CamberDiagram c = Build("25000+30000+30000", kSheetCamber);
    std::vector<std::string> expected;
    for (const SpanCamber& span : kSheetCamber) {
        // The added plus closes the last ordinate as well, so the loop can cut each value at the
        // plus behind it without a special case for the end.
        std::string ordinates = span.second + "+";
        for (size_t at = 0, plus; (plus = ordinates.find('+', at)) != std::string::npos; at = plus + 1) {
            const std::string value = ordinates.substr(at, plus - at);
            // The comparison is on the text, which works because the table writes its zeros as
            // "0.0". Each span has one such zero, at its end, which leaves 11 + 12 + 13 = 36
            // labels.
            if (value != "0.0") expected.push_back(value);
        }
    }
    ASSERT_EQ(expected.size(), 36u);
    ASSERT_EQ(c.ValueLabels().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(c.ValueLabels()[i].Text().Text(), expected[i]) << i;
    }
    // The label of the highest point stands on the line from its foot up to it.
    const ValueLabel& highest = c.ValueLabels()[12 - 1 + 13 - 1 + 7 - 1];
    // The index is 11 + 12 + 6 = 29: the labels of the first two spans come before it, and 10.5 is
    // the seventh ordinate of the third span.
    EXPECT_EQ(highest.Text().Text(), "10.5");
    ExpectPoint(highest.Line().GetStartPoint(), 58500, -30000, "label foot");
    ExpectPoint(highest.Line().GetEndPoint(), 58500, -19500, "label top");
}

TEST_F(CamberDiagramView, SpanDimensionsThenOneStationChainAcrossTheSupports) {
    const CamberDiagram c = Build("25000+30000+30000", kSheetCamber);
    const struct {
        double x1, x2;
        double offset;
        const char* text;
    } expected[] = {
        {-12500, 12500, 3000, ""}, {12500, 42500, 3000, ""}, {42500, 72500, 3000, ""},
        // 15 s and 10 s below the baseline; equal spacings merge across the supports.
        {-12500, -12000, 2000, ""},       {-12000, -11000, 2000, ""},
        {-11000, -9000, 2000, ""},        {-9000, 11000, 2000, "8×2500"},
        {11000, 14000, 2000, "2×1500"},   {14000, 41500, 2000, "11×2500"},
        {41500, 43500, 2000, "2×1000"},   {43500, 71000, 2000, "11×2500"},
        {71000, 72000, 2000, ""},         {72000, 72500, 2000, ""},
    };
    const std::vector<LinearDimension>& dims = c.Dimensions();
    // Fatal, because the loop below indexes the expected array by the number of dimensions. The
    // order counts too: three span dimensions, then ten of the station chain. The 2×1500 entry
    // joins the last 1500 of the first span, from 11000 to 12500, with the first 1500 of the
    // second, up to 14000.
    ASSERT_EQ(dims.size(), std::size(expected));
    for (size_t i = 0; i < dims.size(); ++i) {
        const std::string what = "dimension " + std::to_string(i);
        ExpectPoint(dims[i].FirstPoint(), expected[i].x1, -30000, what);
        ExpectPoint(dims[i].SecondPoint(), expected[i].x2, -30000, what);
        EXPECT_DOUBLE_EQ(dims[i].Offset(), expected[i].offset) << what;
        EXPECT_EQ(dims[i].Code(), kDimensionBelow) << what;
        // An empty text leaves the dimension to show its measured length; an explicit text appears
        // where equal spacings were merged.
        EXPECT_EQ(dims[i].DimensionRecord().text, expected[i].text) << what;
    }
}

// The label shows the drawn height divided by the factor: the given ordinate for any factor,
// not only for 1000. A factor of 0 draws a flat curve without labels.
TEST_F(CamberDiagramView, LabelsShowTheGivenOrdinateWhateverTheFactor) {
    const std::vector<SpanCamber> camber = {{"500+500", "2.5+0.0"}};
    const CamberDiagram halfExaggerated = Build("1000", camber, 500);
    ASSERT_EQ(halfExaggerated.ValueLabels().size(), 1u);
    EXPECT_EQ(halfExaggerated.ValueLabels()[0].Text().Text(), "2.5");
    // With factor 500 the baseline lies at −10000 − 20 × 500 = −20000 and the ordinate rises 2.5 ×
    // 500 = 1250, so the point is at −18750. Dividing 1250 by 500 gives back the label 2.5.
    ExpectPoint(halfExaggerated.Curve()[1], 30000 - 500 + 500, -10000 - 10000 + 1250, "ordinate");

    // Height divided by factor would be 0 / 0 here, so no label may be made. The drop of 20 ×
    // factor is zero as well, which leaves the curve at the y of the insertion point.
    const CamberDiagram flat = Build("1000", camber, 0);
    EXPECT_TRUE(flat.ValueLabels().empty());
    for (const DL_VertexData& point : flat.Curve()) {
        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
        EXPECT_EQ(point.y, -10000);
    }
}

// An ordinate below the baseline keeps its sign on its label; its point lies below A.
TEST_F(CamberDiagramView, NegativeOrdinateIsLabelledWithItsSign) {
    // For −2.5 at factor 500 the baseline is at −20000 and the point 1250 below it, at −21250. The
    // positive case shows that the sign comes from the ordinate.
    const struct {
        const char* ordinates;
        unsigned factor;
        double y;  // of the first station: −10000 − 20 × factor + ordinate × factor
        const char* label;
    } cases[] = {
        {"-0.5+0.0", 1000, -30500, "-0.5"},
        {"-2.5+0.0", 500, -21250, "-2.5"},
        {"0.5+0.0", 1000, -29500, "0.5"},
    };
    for (const auto& c : cases) {
        const CamberDiagram d = Build("1000", {{"500+500", c.ordinates}}, c.factor);
        // The start and two stations. The second station's 0.0 gets a point but no label, hence
        // the single label expected below.
        ASSERT_EQ(d.Curve().size(), 3u) << c.ordinates;
        ExpectPoint(d.Curve()[1], 30000, c.y, c.ordinates);
        ASSERT_EQ(d.ValueLabels().size(), 1u) << c.ordinates;
        EXPECT_EQ(d.ValueLabels()[0].Text().Text(), c.label) << c.ordinates;
    }
}

TEST_F(CamberDiagramView, StationsAndTablesWithoutCounterpartAreSkipped) {
    // In the first case the third station has no ordinate, so it gets neither a curve point nor a
    // dimension. In the second the table for 700 has no span and adds nothing. Without tables the
    // curve is its start point alone, and that is not reported.
    const struct {
        const char* name;
        const char* spans;
        std::vector<SpanCamber> camber;
        size_t curvePoints;
        size_t labels;
        size_t dimensions;  // span dimensions and the station chain
        const char* report;
    } cases[] = {
        {"ordinates fewer than stations", "3500", {{"500+1000+2000", "0.2+0.6"}}, 3, 2, 1 + 2,
         "span 1: 1 station(s) without an ordinate skipped"},
        {"more tables than spans", "1500", {{"500+1000", "0.2+0.0"}, {"700", "0.5"}}, 3, 1,
         1 + 2, "1 camber table(s) beyond the last span skipped"},
        {"no table", "25000+30000", {}, 1, 0, 2, ""},
    };
    for (const auto& c : cases) {
        // Set up before Build, since the report is written while the diagram is constructed, and
        // anew for each case so that reports do not mix.
        test::CaptureStream err(std::cerr);
        const CamberDiagram d = Build(c.spans, c.camber);
        EXPECT_EQ(d.Curve().size(), c.curvePoints) << c.name;
        EXPECT_EQ(d.ValueLabels().size(), c.labels) << c.name;
        EXPECT_EQ(d.Dimensions().size(), c.dimensions) << c.name;
        // An empty report needs its own branch: searching for an empty string succeeds in any text
        // and would hide an unexpected message.
        if (*c.report != '\0') {
            EXPECT_NE(err.Text().find(c.report), std::string::npos) << c.name << ": " << err.Text();
        } else {
            EXPECT_EQ(err.Text(), "") << c.name;
        }
    }
}

// The girder's length is summed in whole millimetres, truncated after each span; the support
// points keep the exact sums.
TEST_F(CamberDiagramView, LengthTruncatedToWholeMillimetres) {
    const CamberDiagram c = Build("1000.6+1000.6", {});
    // T = trunc(trunc(1000.6) + 1000.6) = 2000; A = 30000 − 1000.
    ExpectPoint(c.Baseline().GetStartPoint(), 29000, -30000, "start");
    ExpectPoint(c.Baseline().GetEndPoint(), 31000, -30000, "end");
    ASSERT_EQ(c.Dimensions().size(), 2u);
    // The last support lies at 31001.2, which is 1.2 beyond the baseline's end at 31000, because
    // the truncated length is used for the baseline and not for the supports.
    EXPECT_NEAR(c.Dimensions()[1].SecondPoint().x, 29000 + 2001.2, 1e-9);
}

}  // namespace
}  // namespace bridge
