// Every label, mark, arrowhead and hatch written into one real drawing: an independent reader
// must read and audit it without errors, with the configuration present and with it missing
// (every scale and text height 0).
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/hatch.h"
#include "annotation/label.h"
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "members/rebar.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

namespace bridge {
namespace {

// One of each object, at the slab drawing's scale, with the annotation style.
void DrawOneOfEach(DL_Dxf& dxf, DL_WriterA* dw) {
    // Styles, scale and layers are read from the globals at the time of drawing, so whichever
    // configuration was installed last decides the result.
    const StartupGlobals& g = Globals();
    const DL_StyleData& style = g.styles.annotation;
    // Becomes 0 when the configuration is missing, and is then both the arrow size and the scale
    // handed to the labels below. None of them may divide by it unguarded.
    const unsigned s = static_cast<unsigned>(g.dimStyles.Dim25.drawingScale);
    const DL_Attributes& lines = g.layers.dimension;
    const DL_Attributes& texts = g.layers.text;

    Arrowhead(DL_PointData(0, 0), 30.0, s, 1.5).Draw(dxf, dw, lines);
    // The last value of the vertex is a radius here, giving a second circle of radius 100 about
    // (600, 0).
    Hatch::FromCircles(CircleData(DL_PointData(0, 0), 250), {DL_VertexData(600, 0, 0, 100)},
                       2.0, 30.0, kAnsi31Pattern)
        .Draw(dxf, dw, lines);
    // The bulge 0.4 belongs to the segment starting at (1000, 0), so the right side is an arc and
    // the boundary mixes straight and curved sides.
    Hatch({DL_VertexData(0, 0, 0, 0), DL_VertexData(1000, 0, 0, 0.4),
           DL_VertexData(1000, 1000, 0, 0), DL_VertexData(0, 1000, 0, 0)},
          1.0, 0.0, kBrickPattern)
        .Draw(dxf, dw, lines);
    SolidCircle(CircleData(DL_PointData(50, 50), 8.0)).Draw(dxf, dw, g.layers.tendon);

    Tam::Label_Sample(DL_PointData(-5000, -5000), style, s, 160.0, "上层文字", "下层文字", "90",
                      15.0, true)
        .Draw(dxf, dw, lines, texts);
    const RebarItem item("N3", g.bars.HRB400_16, 1234.5, 12);
    Tam::Label_Sample(DL_PointData(0, 3000), style, s, kLeaderUpRight, item, 2.0)
        .Draw(dxf, dw, lines, texts);
    Tam::Label_Sample(DL_PointData(-30000, 10000), style, s, 335.0, 15.0, true).Draw(dxf, dw, lines);
    CircleCallout(DL_PointData(2000, 2000), 100, style, s, kLeaderUpLeft, "C大样", 5.0)
        .Draw(dxf, dw, lines, texts);

    LabelRow(DL_PointData(0, 0), "2*150", style, s, {"3", "4"}, 0.0, 400.0, DL_PointData(1, 0))
        .Draw(dxf, dw, lines, texts);
    ArrowRebarMark(DL_PointData(500, 0), style, s, "5", 30.0, 150.0, DL_PointData(0, 1))
        .Draw(dxf, dw, lines, texts);
    FanRebarMark({{0, -500}, {150, -500}, {300, -500}}, style, s, "1", 45.0, 100.0,
                 kLeaderDownRight)
        .Draw(dxf, dw, lines, texts);

    LineLengthLabel("G2", DL_PointData(0, 0), DL_PointData(1000, 1000), s, style, 0.3, true,
                    true, true, true, true)
        .Draw(dxf, dw, texts, g.layers.tendon, lines);
    // This line runs from right to left, so text following its direction would be upside down.
    // MakeUpright comes before Draw, so that what is written is the adjusted label.
    LineLengthLabel measured(LineData(DL_PointData(3000, 2000), DL_PointData(2000, 2000)), s,
                             style, 0.5, true, true, 0.1);
    measured.MakeUpright();
    measured.Draw(dxf, dw, texts, g.layers.tendon, lines);
    SegmentLengthLabel(ArcSegment(ArcData(DL_PointData(1000, 100), 500, 0, 45)), s, style, true,
                       true, 0.1)
        .Draw(dxf, dw, texts, lines);
    ValueLabel(DL_PointData(2000, 0), DL_PointData(3000, 0), s, style, 1.0).Draw(dxf, dw, texts,
                                                                                 g.layers.tendon);
    // An open polyline of three vertices has two segments, one straight and one arc, so both kinds
    // are measured.
    PolylineLengthLabels(PolyLine({DL_VertexData(0, 0, 0, 0), DL_VertexData(400, 0, 0, 0.5),
                                   DL_VertexData(400, 400, 0, 0)},
                                  kOpenPolyline),
                         s, style, true, true)
        .Draw(dxf, dw, texts, g.layers.tendon);
    LineData bar(DL_PointData(0, 2000), DL_PointData(1000, 2000));
    const BreakLine breakLine(bar, 0.4, 40, 17.5);
    LineworkLabel(breakLine, "900", s, style, 0.5, false, true, true)
        .Draw(dxf, dw, g.layers.tendon, lines, texts);
    // The same break sizes as above, but on a line only 30 long, shorter than the 40 passed with
    // it.
    BreakLine(LineData(DL_PointData(0, 0), DL_PointData(30, 0)), 0.5, 40, 17.5)
        .Draw(dxf, dw, g.layers.tendon, lines);
}

// The directory goes unused because WriteTestDrawing returns the path of the file it wrote. The
// caller must have installed a configuration first.
void ExpectDrawingReadsBack(const std::filesystem::path&) {
    const std::filesystem::path file = test::WriteTestDrawing("labels.dxf", DrawOneOfEach);
    const test::DxfFile drawing = test::ReadDxf(file);
    test::ExpectOnlyFiniteNumbers(drawing);
    EXPECT_TRUE(drawing.endsWithEof);
    // The first four are the arrowhead, the circles, the bounded pattern and the solid circle; the
    // other four come from the marks drawn after them. The sum holds for both configurations, so a
    // scale of 0 must not drop a hatch. Adding an object with a fill to DrawOneOfEach means
    // changing it.
    EXPECT_EQ(drawing.Entities("HATCH").size(), 1u + 1u + 1u + 1u + 3u + 1u);
    EXPECT_TRUE(test::AuditedWithoutErrors(file));
}

TEST(LabelDrawingTest, EveryObjectReadsAndAuditsWithoutErrors) {
    test::InstallFixtureConfiguration();
    test::RunInTempDir(ExpectDrawingReadsBack);
}

TEST(LabelDrawingTest, MissingConfigurationStillGivesAFiniteValidDrawing) {
    test::InstallMissingConfiguration();
    // Makes sure the scale really is 0; otherwise this test would merely repeat the one above.
    ASSERT_EQ(Globals().dimStyles.Dim25.drawingScale, 0);
    test::RunInTempDir(ExpectDrawingReadsBack);
    // The configuration is shared by the whole process, so the fixture one is put back for tests
    // that run later.
    test::InstallFixtureConfiguration();
}

}  // namespace
}  // namespace bridge
