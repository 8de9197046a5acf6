#include "drawings/steelbox/steel_box_elevation.h"

#include "annotation/text_dxf_capture.h"
#include "drawing/configuration.h"
#include "support/capture_stream.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace bridge {
namespace {

// The steel box sheet's girder: O = (30000, 50000), end gap 30, spans 25000 + 30000 + 30000,
// four heights of 1700, zones 3000 / 3000, thicknesses 20 / 16, stations from EK0+996.571.
struct Inputs {
    std::vector<DL_PointData> points = {DL_PointData(30000, 50000)};
    std::string spans = "25000.0+30000.0+30000.0";
    std::vector<std::string> diaphragms = {"470+1000+9*2500+1000", "1000+11*2500+1500",
                                           "1500+10*2500+2000+1000+470"};
    std::string heights = "4*1700.0";
    int scale = 100;
    size_t styleCount = 3;
    double startStation = 996.571;
};

constexpr double kOx = 30000;
constexpr double kTop = 50000;
constexpr double kBottom = 48300;  // 1700 below the top line

class SteelBoxElevationView : public ::testing::Test {
protected:
    void SetUp() override { test::InstallFixtureConfiguration(); }

    // The fixture's Dim100 at scale 100 with linear factor 1, so dimension texts read in
    // millimetres; the fixture's title, subtitle and annotation styles.
    static DimStyleSettings Style(int scale) {
        DimStyleSettings style = Globals().dimStyles.Dim100;
        style.drawingScale = scale;
        style.linearFactor = 1.0;
        return style;
    }

    static SteelBoxElevation Build(const Inputs& in = Inputs()) {
        const TextStyles& t = Globals().styles;
        std::vector<DL_StyleData> styles = {t.title, t.subtitle, t.annotation};
        styles.resize(in.styleCount, t.annotation);
        return SteelBoxElevation(in.points, 30.0, in.spans, in.diaphragms, in.heights,
                                 Style(in.scale), styles, 3000.0, 3000.0, 20.0, 16.0, "EK",
                                 in.startStation);
    }
};

// The fifteen steps in the steel box sheet's order, with its layer records.
void WriteAll(const SteelBoxElevation& e, DL_Dxf& dxf, DL_WriterA* dw) {
    const LayerRecords& l = Globals().layers;
    e.WriteOutline(dxf, dw, l.tendon);
    e.WriteBearingLines(dxf, dw, l.centreLine, l.dimension, l.text);
    e.WriteSupportLines(dxf, dw, l.centreLine);
    e.WriteG2Marks(dxf, dw, l.text, l.construction, l.dimension);
    e.WriteSupportG1Marks(dxf, dw, l.text, l.construction, l.dimension);
    e.WriteEndDiaphragmG1Marks(dxf, dw, l.text, l.construction, l.dimension);
    e.WriteVSMarks(dxf, dw, l.text, l.dashed, l.dimension);
    e.WriteG3Marks(dxf, dw, l.text, l.tendon, l.dimension);
    e.WriteDimensions(dxf, dw, l.dimension);
    e.WriteSupportLineLabels(dxf, dw, l.dimension, l.text);
    e.WriteSectionMarks(dxf, dw, l.tendon, l.text);
    e.WriteViewTitles(dxf, dw, l.text, l.tendon, l.dimension);
    e.WriteNotes(dxf, dw, l.text);
    e.WriteThicknessZones(dxf, dw, l.dimension);
    e.WriteStationLabels(dxf, dw, l.dimension);
}

void ExpectPoint(const DL_PointData& actual, double x, double y, const std::string& what) {
    EXPECT_NEAR(actual.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y, y, 1e-9) << what;
}

// Every mark runs from the bottom line up to the top line at its x (relative to O).
void ExpectMarks(const std::vector<LineLengthLabel>& marks, const std::string& text,
                 const std::vector<double>& xs, double bottom = kBottom, double top = kTop) {
    ASSERT_EQ(marks.size(), xs.size()) << text;
    for (size_t i = 0; i < xs.size(); ++i) {
        const std::string what = text + " mark " + std::to_string(i);
        EXPECT_EQ(marks[i].Text().Text(), text) << what;
        ExpectPoint(marks[i].GetLine().GetStartPoint(), kOx + xs[i], bottom, what);
        ExpectPoint(marks[i].GetLine().GetEndPoint(), kOx + xs[i], top, what);
    }
}

// x of n stations `step` apart from `first`.
std::vector<double> Row(double first, double step, int n) {
    std::vector<double> xs;
    for (int i = 0; i < n; ++i) xs.push_back(first + step * i);
    return xs;
}

std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The letter of each section mark, in list order.
std::vector<std::string> Letters(const SteelBoxElevation& e) {
    std::vector<std::string> letters;
    for (const SectionMark& mark : e.SectionMarks()) letters.push_back(mark.UpperLabel().Text());
    return letters;
}

TEST_F(SteelBoxElevationView, GirderStationsSupportLinesAndOutline) {
    const SteelBoxElevation e = Build();
    const double stations[] = {30, 25000, 55000, 84970};
    ASSERT_EQ(e.GirderStations().size(), 4u);
    for (int k = 0; k < 4; ++k) ExpectPoint(e.GirderStations()[k], kOx + stations[k], kTop, "S");

    // The abutment lines one end gap outside the girder ends; all from 300 below the bottom to
    // 300 above the top.
    const double lines[] = {0, 25000, 55000, 85000};
    ASSERT_EQ(e.SupportLines().size(), 4u);
    for (int k = 0; k < 4; ++k) {
        ExpectPoint(e.SupportLines()[k].GetStartPoint(), kOx + lines[k], 48000, "support start");
        ExpectPoint(e.SupportLines()[k].GetEndPoint(), kOx + lines[k], 50300, "support end");
    }

    // The top stations, then the bottom points back to the start.
    const double outline[][2] = {{30030, kTop},    {55000, kTop},    {85000, kTop},
                                 {114970, kTop},   {114970, kBottom}, {85000, kBottom},
                                 {55000, kBottom}, {30030, kBottom}};
    ASSERT_EQ(e.Outline().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        ExpectPoint(e.Outline()[i], outline[i][0], outline[i][1], "outline " + std::to_string(i));
        EXPECT_EQ(e.Outline()[i].bulge, 0.0);
    }
}

TEST_F(SteelBoxElevationView, DiaphragmAndStiffenerMarksSpanBySpan) {
    const SteelBoxElevation e = Build();
    ExpectMarks(e.GirderEndMarks(), "G3", {30, 84970});
    ExpectMarks(e.SupportMarks(), "G1", {25000, 55000});
    ExpectMarks(e.EndDiaphragmMarks(), "G1", {500, 84500});

    // "G2" without the stations that carry another mark: the first span loses 500 and 25000,
    // the middle span 55000, the last span 84500 and 84970.
    ASSERT_EQ(e.DiaphragmMarks().size(), 3u);
    ExpectMarks(e.DiaphragmMarks()[0], "G2", Row(1500, 2500, 10));
    ExpectMarks(e.DiaphragmMarks()[1], "G2", Row(26000, 2500, 12));
    ExpectMarks(e.DiaphragmMarks()[2], "G2", Join(Row(56500, 2500, 11), {83500}));

    // "VS" in the middle of every panel of 1500 or more, from 300 above the bottom to 300
    // below the top: the 1500 panels get one, the 1000 and 470 panels none.
    ASSERT_EQ(e.StiffenerMarks().size(), 3u);
    ExpectMarks(e.StiffenerMarks()[0], "VS", Row(2750, 2500, 9), 48600, 49700);
    ExpectMarks(e.StiffenerMarks()[1], "VS", Join(Row(27250, 2500, 11), {54250}), 48600, 49700);
    ExpectMarks(e.StiffenerMarks()[2], "VS", Join({55750}, Join(Row(57750, 2500, 10), {82500})),
                48600, 49700);
    // (0.3 × 1700 − 300) / (1700 − 600).
    EXPECT_NEAR(e.StiffenerTextPosition(), 210.0 / 1100.0, 1e-15);
}

// The mark's text stands on the right of the upward line at q of its length, perpendicular.
TEST_F(SteelBoxElevationView, StiffenerTextStandsAtTheLevelOfTheDiaphragmTexts) {
    const SteelBoxElevation e = Build();
    const LineLengthLabel& vs = e.StiffenerMarks()[0][0];
    const LineLengthLabel& g2 = e.DiaphragmMarks()[0][0];
    // The labelled points: 48600 + q × 1100 and 48300 + 0.3 × 1700 are both 48810; the texts
    // start the same 0.1 text height above them.
    EXPECT_NEAR(vs.Text().InsertionPoint().y, g2.Text().InsertionPoint().y, 1e-9);
    EXPECT_NEAR(vs.Leader().GetStartPoint().y, 48810, 1e-9);
    EXPECT_NEAR(g2.Leader().GetStartPoint().y, 48810, 1e-9);
}

TEST_F(SteelBoxElevationView, BearingLinesAndLeaderLabels) {
    const SteelBoxElevation e = Build();
    // The support marks, then the first and the last end diaphragm, 100 longer at both ends.
    const double bearings[] = {25000, 55000, 500, 84500};
    ASSERT_EQ(e.BearingLines().size(), 4u);
    ASSERT_EQ(e.BearingLabels().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ExpectPoint(e.BearingLines()[i].GetStartPoint(), kOx + bearings[i], 48200, "bearing");
        ExpectPoint(e.BearingLines()[i].GetEndPoint(), kOx + bearings[i], 50100, "bearing");
    }

    struct LabelCase {
        const char* name;
        const std::vector<Tam::Label_Sample>& labels;
        std::vector<double> xs;  // base x relative to O
        double baseY;
        double reach;  // leader length × s, down and right (negative: up and right)
        const char* upper;
        const char* lower;
    };
    const LabelCase cases[] = {
        {"bearing", e.BearingLabels(), {25000, 55000, 500, 84500}, 48200, 400, "支承中线",
         "支点横隔板"},
        // The mark ⌊0.33 × 10⌋ = 3 of the first span, ⌊0.33 × 12⌋ = 3 of the others.
        {"diaphragm", e.DiaphragmLabels(), {9000, 33500, 64000}, kBottom, 500, "横隔板", "(余同)"},
        // The mark ⌊0.67 × 9⌋ = 6, then ⌊0.67 × 12⌋ = 8; the leader reaches 300 + 5 s.
        {"stiffener", e.StiffenerLabels(), {17750, 47250, 75250}, 48600, 800, "腹板竖肋",
         "(余同)"},
        {"support line", e.SupportLineLabels(), {0, 25000, 55000, 85000}, 50300, -200,
         "桥墩中心线", ""},
    };
    for (const LabelCase& c : cases) {
        ASSERT_EQ(c.labels.size(), c.xs.size()) << c.name;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            const Tam::Label_Sample& label = c.labels[i];
            const std::string what = std::string(c.name) + " label " + std::to_string(i);
            ExpectPoint(label.BasePoint(), kOx + c.xs[i], c.baseY, what);
            ASSERT_EQ(label.Leader().size(), 3u) << what;
            ExpectPoint(label.Leader()[1], kOx + c.xs[i] + std::fabs(c.reach), c.baseY - c.reach,
                        what + " knee");
            EXPECT_EQ(label.UpperTexts().at(0).Text(), c.upper) << what;
            EXPECT_EQ(label.LowerTexts().at(0).Text(), c.lower) << what;
            EXPECT_FALSE(label.Bubble().DrawsCircle()) << what;
            EXPECT_EQ(label.Bubble().Text().Text(), "") << what;
        }
    }
}

TEST_F(SteelBoxElevationView, DimensionsInOrder) {
    const SteelBoxElevation e = Build();
    struct Expected {
        double x1, y1, x2, y2;  // relative to O
        double offset;
        int code;
        const char* text;
    };
    const double b = kBottom - kTop;
    const Expected expected[] = {
        // the supports, 10 s above
        {30, 0, 25000, 0, 1000, kDimensionAbove, ""},
        {25000, 0, 55000, 0, 1000, kDimensionAbove, ""},
        {55000, 0, 84970, 0, 1000, kDimensionAbove, ""},
        // the start gap
        {0, 0, 30, 0, 1000, kDimensionAbove, ""},
        // the panels, 15 s below the deepest bottom; runs of equal panels merged per span
        {30, b, 500, b, 1500, kDimensionBelow, ""},
        {500, b, 1500, b, 1500, kDimensionBelow, ""},
        {1500, b, 24000, b, 1500, kDimensionBelow, "9×2500"},
        {24000, b, 25000, b, 1500, kDimensionBelow, ""},
        {25000, b, 26000, b, 1500, kDimensionBelow, ""},
        {26000, b, 53500, b, 1500, kDimensionBelow, "11×2500"},
        {53500, b, 55000, b, 1500, kDimensionBelow, ""},
        {55000, b, 56500, b, 1500, kDimensionBelow, ""},
        {56500, b, 81500, b, 1500, kDimensionBelow, "10×2500"},
        {81500, b, 83500, b, 1500, kDimensionBelow, ""},
        {83500, b, 84500, b, 1500, kDimensionBelow, ""},
        {84500, b, 84970, b, 1500, kDimensionBelow, ""},
        // the end gap, the total length, the heights at both ends
        {84970, 0, 85000, 0, 1000, kDimensionAbove, ""},
        {0, 0, 85000, 0, 1500, kDimensionAbove, ""},
        {30, 0, 30, b, 500, kDimensionLeft, ""},
        {84970, 0, 84970, b, 600, kDimensionRight, ""},
    };
    const std::vector<LinearDimension>& dims = e.Dimensions();
    ASSERT_EQ(dims.size(), std::size(expected));
    for (size_t i = 0; i < dims.size(); ++i) {
        const Expected& x = expected[i];
        const std::string what = "dimension " + std::to_string(i);
        ExpectPoint(dims[i].FirstPoint(), kOx + x.x1, kTop + x.y1, what);
        ExpectPoint(dims[i].SecondPoint(), kOx + x.x2, kTop + x.y2, what);
        EXPECT_DOUBLE_EQ(dims[i].Offset(), x.offset) << what;
        EXPECT_EQ(dims[i].Code(), x.code) << what;
        EXPECT_EQ(dims[i].DimensionRecord().text, x.text) << what;
        EXPECT_EQ(dims[i].DimensionRecord().style, Globals().dimStyles.Dim100.name) << what;
    }

    // "30" is 2 × 2.75 × 5/7 × 0.7 × 100 = 275 wide, more than the gap: the start text moves
    // back by half its width and half the gap, before the girder; the end text past its end.
    // Nothing else is too wide for its span.
    for (size_t i = 0; i < dims.size(); ++i) {
        EXPECT_EQ(dims[i].TextMoved(), i == 3 || i == 16) << "dimension " << i;
    }
    EXPECT_NEAR(dims[3].DimensionRecord().textPoint.x, kOx + 15 - 152.5, 1e-9);
    EXPECT_NEAR(dims[16].DimensionRecord().textPoint.x, kOx + 84985 + 152.5, 1e-9);
}

TEST_F(SteelBoxElevationView, ThicknessZonesAlternateAroundTheSupports) {
    const SteelBoxElevation e = Build();
    const double boundaries[] = {30, 22000, 28000, 52000, 58000, 84970};
    const std::string uniform = "顶底板等厚区t=16mm";
    const std::string thickened = "顶底板加厚区t=20mm";
    ASSERT_EQ(e.ZoneDimensions().size(), 5u);
    for (int j = 0; j < 5; ++j) {
        const NotedDimension& zone = e.ZoneDimensions()[j];
        ExpectPoint(zone.Dimension().FirstPoint(), kOx + boundaries[j], kTop, "zone");
        ExpectPoint(zone.Dimension().SecondPoint(), kOx + boundaries[j + 1], kTop, "zone");
        EXPECT_DOUBLE_EQ(zone.Dimension().Offset(), 2000 + 1700);  // 20 s + H
        EXPECT_EQ(zone.Dimension().Code(), kDimensionBelow);
        EXPECT_EQ(zone.Note().Text(), j % 2 == 0 ? uniform : thickened) << j;
    }
    // A line at each inner boundary, from 300 below the bottom to 300 above the top.
    ASSERT_EQ(e.ZoneLines().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ExpectPoint(e.ZoneLines()[i].GetStartPoint(), kOx + boundaries[i + 1], 48000, "zone line");
        ExpectPoint(e.ZoneLines()[i].GetEndPoint(), kOx + boundaries[i + 1], 50300, "zone line");
    }
}

// A label shows its kilometre only when it differs from the one written on the label before,
// counted after the metres are rounded: from 974.9996 the first span ends at 999.9996, which
// is written in km 1.
TEST_F(SteelBoxElevationView, StationLabelsShowTheKilometreOnlyWhenItChanges) {
    struct Label {
        double station;
        const char* text;
    };
    const struct {
        double startStation;
        Label labels[4];
    } cases[] = {
        {996.571,
         {{996.571, "EK0+996.571"},
          {1021.571, "EK1+021.571"},
          {1051.571, "+051.571"},
          {1081.571, "+081.571"}}},
        {974.9996,
         {{974.9996, "EK0+975.000"},
          {999.9996, "EK1+000.000"},
          {1029.9996, "+030.000"},
          {1059.9996, "+060.000"}}},
    };
    const double xs[] = {0, 25000, 55000, 85000};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startStation);
        Inputs in;
        in.startStation = c.startStation;
        const SteelBoxElevation e = Build(in);
        ASSERT_EQ(e.StationLabels().size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const StationLabel& label = e.StationLabels()[i];
            ExpectPoint(label.Position(), kOx + xs[i], kTop + 1600, "station");  // 16 s up
            EXPECT_NEAR(label.Station(), c.labels[i].station, 1e-9);
            EXPECT_EQ(label.Text().Text(), c.labels[i].text);
        }
    }
}

TEST_F(SteelBoxElevationView, SectionMarksStandAboveTheTopLine) {
    const SteelBoxElevation e = Build();
    const std::vector<std::string> letters = {"D", "D", "D", "B", "B", "B",
                                              "C", "C", "A", "A", "A", "A"};
    // The labelled stiffener and diaphragm marks, the girder ends, the end diaphragms, the
    // supports.
    const double xs[] = {17750, 47250, 75250, 9000, 33500, 64000,
                         30,    84970, 500,   84500, 25000, 55000};
    EXPECT_EQ(Letters(e), letters);
    ASSERT_EQ(e.SectionMarks().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const SectionMark& mark = e.SectionMarks()[i];
        const std::string what = "section mark " + std::to_string(i);
        // Upper stroke down to the position 23 s − 300 above the top; the lower stroke starts
        // 28 s + H below it; no arrows.
        ASSERT_EQ(mark.UpperStroke().size(), 2u) << what;
        ExpectPoint(mark.UpperStroke()[1], kOx + xs[i], kTop + 2000, what);
        ExpectPoint(mark.LowerStroke()[0], kOx + xs[i], kTop + 2000 - 4500, what);
        EXPECT_TRUE(mark.Arrows().empty()) << what;
        EXPECT_EQ(mark.UpperLabel().Text(), letters[i]) << what;
    }
}

TEST_F(SteelBoxElevationView, TitleAndNotes) {
    const SteelBoxElevation e = Build();
    ASSERT_EQ(e.Titles().size(), 1u);
    const ViewTitle& title = e.Titles()[0];
    // Centred on O + (T / 2, 30 s): "立面图" is 6 × 5.5 × 5/7 × 0.7 × 100 = 1650 wide.
    EXPECT_EQ(title.Title().Text(), "立面图");
    ExpectPoint(title.Title().InsertionPoint(), kOx + 42500 - 825, kTop + 3000, "title");
    EXPECT_TRUE(title.ShowsScale());
    EXPECT_EQ(title.ScaleText().Text(), "1:100");

    ASSERT_EQ(e.Notes().size(), 1u);
    ExpectPoint(e.Notes()[0].Position(), kOx + 42500, kTop - 36000, "notes");
    ASSERT_EQ(e.NoteLines().size(), 3u);
    EXPECT_EQ(e.NoteLines()[0], "1.本图尺寸以毫米计。");
    EXPECT_EQ(e.NoteLines()[1], "2.桥面板加劲肋采用热扎球扁钢200x12。");
    EXPECT_EQ(e.NoteLines()[2].substr(0, 2), "3.");
}

// The sheet's entities in the steel box sheet's order, as (type, layer).
TEST_F(SteelBoxElevationView, WriteStepsEmitInOrderOnTheirLayers) {
    const SteelBoxElevation e = Build();
    const std::vector<test::Record> entities =
        test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) { WriteAll(e, dxf, dw); });

    std::vector<std::string> expected;
    auto add = [&](const std::string& type, const std::string& layer, int count = 1) {
        for (int i = 0; i < count; ++i) expected.push_back(type + "@" + layer);
    };
    // A leader label: the leader, the upper and lower texts, the bubble's (empty) text.
    auto addLabels = [&](const std::string& line, int count) {
        for (int i = 0; i < count; ++i) {
            add("LWPOLYLINE", line);
            add("TEXT", "文字", 3);
        }
    };
    // A mark: its text, its line, its leader.
    auto addMarks = [&](const std::string& line, int count) {
        for (int i = 0; i < count; ++i) {
            add("TEXT", "文字");
            add("LINE", line);
            add("LINE", "标注");
        }
    };
    add("LWPOLYLINE", "钢束");      // outline
    add("LINE", "中心线", 4);       // bearing lines
    addLabels("标注", 4);
    add("LINE", "中心线", 4);       // support lines
    addMarks("构造", 10 + 12 + 12); // G2
    addLabels("标注", 3);
    addMarks("构造", 2);            // support G1
    addMarks("构造", 2);            // end-diaphragm G1
    addMarks("虚线", 9 + 12 + 12);  // VS
    addLabels("标注", 3);
    addMarks("钢束", 2);            // G3
    add("DIMENSION", "标注", 20);
    addLabels("标注", 4);           // support line labels
    for (int i = 0; i < 12; ++i) {  // section marks: two letters, two strokes
        add("TEXT", "文字", 2);
        add("LWPOLYLINE", "钢束", 2);
    }
    add("TEXT", "文字", 2);  // title and scale
    add("LINE", "钢束");
    add("LINE", "标注");
    add("MTEXT", "文字");
    add("LINE", "标注", 4);  // zone lines
    for (int j = 0; j < 5; ++j) {
        add("DIMENSION", "标注");
        add("TEXT", "标注");
    }
    for (int i = 0; i < 4; ++i) {  // station labels: text and underline
        add("TEXT", "标注");
        add("LINE", "标注");
    }

    std::vector<std::string> actual;
    for (const test::Record& entity : entities) actual.push_back(entity.type + "@" + entity.Value(8));
    EXPECT_EQ(actual, expected);

    // The outline: one closed polyline of the 8 vertices.
    ASSERT_FALSE(entities.empty());
    EXPECT_EQ(entities[0].Int(90), 8);
    EXPECT_EQ(entities[0].Int(70), 1);
}

TEST_F(SteelBoxElevationView, G2MarksSpanBySpanBeforeTheirLabels) {
    const SteelBoxElevation e = Build();
    const LayerRecords& l = Globals().layers;
    const std::vector<test::Record> entities = test::CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { e.WriteG2Marks(dxf, dw, l.text, l.construction, l.dimension); });
    std::vector<double> markXs;
    size_t firstLabel = entities.size();
    for (size_t i = 0; i < entities.size(); ++i) {
        const test::Record& entity = entities[i];
        if (entity.type == "LINE" && entity.Value(8) == "构造") markXs.push_back(entity.Real(10));
        if (entity.type == "TEXT" && entity.Value(1) == "横隔板" && firstLabel == entities.size()) {
            firstLabel = i;
        }
    }
    const std::vector<double> expected =
        Join(Join(Row(1500, 2500, 10), Row(26000, 2500, 12)), Join(Row(56500, 2500, 11), {83500}));
    ASSERT_EQ(markXs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(markXs[i], kOx + expected[i], 1e-9) << i;
    // 34 marks of three entities, then the first label's leader, then its upper text.
    EXPECT_EQ(firstLabel, 34u * 3 + 1);
}

// Without a writer every step returns at once: nothing is dereferenced, nothing written.
TEST_F(SteelBoxElevationView, NoWriterNoEntities) {
    const SteelBoxElevation e = Build();
    const std::vector<test::Record> entities =
        test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA*) { WriteAll(e, dxf, nullptr); });
    EXPECT_TRUE(entities.empty());
}

// With the fixture configuration's own Dim100 (scale 17, factor 1.5), as the sheet builds it.
TEST_F(SteelBoxElevationView, WrittenDrawingIsFiniteAndReadable) {
    test::ScopedTempDir dir;
    const TextStyles& t = Globals().styles;
    const Inputs in;
    const SteelBoxElevation e(in.points, 30.0, in.spans, in.diaphragms, in.heights,
                              Globals().dimStyles.Dim100, {t.title, t.subtitle, t.annotation},
                              3000.0, 3000.0, 20.0, 16.0, "EK", 996.571);
    const auto path = test::WriteTestDrawing("elevation.dxf", [&](DL_Dxf& dxf, DL_WriterA* dw) {
        WriteAll(e, dxf, dw);
    });
    const test::DxfFile file = test::ReadDxf(path);
    test::ExpectOnlyFiniteNumbers(file);
    EXPECT_EQ(file.Entities().size(), 1 + 4 + 16 + 4 + 102 + 12 + 6 + 6 + 99 + 12 + 6 + 20 + 16 +
                                          48 + 4 + 1 + 4 + 10 + 8);
    EXPECT_TRUE(test::AuditedWithoutErrors(path));
}

// ---- inputs outside the limits the view relies on ----

TEST_F(SteelBoxElevationView, InputsThatCannotBeLaidOutGiveAnEmptyView) {
    struct Case {
        const char* name;
        Inputs inputs;
    };
    std::vector<Case> cases(4);
    cases[0].name = "no reference point";
    cases[0].inputs.points.clear();
    cases[1].name = "two text styles";
    cases[1].inputs.styleCount = 2;
    cases[2].name = "no span";
    cases[2].inputs.spans = "";
    cases[3].name = "three heights for four girder stations";
    cases[3].inputs.heights = "3*1700.0";
    for (const Case& c : cases) {
        test::CaptureStream err(std::cerr);
        const SteelBoxElevation e = Build(c.inputs);
        EXPECT_NE(err.Text().find("nothing is drawn"), std::string::npos) << c.name;
        EXPECT_TRUE(e.Outline().empty() && e.Dimensions().empty() && e.Titles().empty() &&
                    e.SupportLines().empty() && e.StationLabels().empty() && e.Notes().empty())
            << c.name;
        const std::vector<test::Record> entities =
            test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) { WriteAll(e, dxf, dw); });
        EXPECT_TRUE(entities.empty()) << c.name;
    }
}

// A girder no deeper than 600 leaves no web between the 300 insets: q would divide by zero at
// H = 600 and the mark line would turn over below it. No "VS" mark, label or "D" section.
TEST_F(SteelBoxElevationView, ShallowGirderHasNoStiffenerMarks) {
    for (const char* heights : {"4*600", "4*500"}) {
        Inputs in;
        in.heights = heights;
        test::CaptureStream err(std::cerr);
        const SteelBoxElevation e = Build(in);
        EXPECT_TRUE(std::isfinite(e.StiffenerTextPosition())) << heights;
        ASSERT_EQ(e.StiffenerMarks().size(), 3u) << heights;
        for (const auto& span : e.StiffenerMarks()) EXPECT_TRUE(span.empty()) << heights;
        EXPECT_TRUE(e.StiffenerLabels().empty()) << heights;
        EXPECT_EQ(Letters(e),
                  (std::vector<std::string>{"B", "B", "B", "C", "C", "A", "A", "A", "A"}))
            << heights;
        EXPECT_NE(err.Text().find("too shallow"), std::string::npos) << heights;
        // Everything else is still there.
        EXPECT_EQ(e.DiaphragmLabels().size(), 3u) << heights;
        EXPECT_EQ(e.Dimensions().size(), 20u) << heights;
    }
}

// The stiffener leader is 300 / s + 5 paper units long; at scale 0 it has no length, and only
// those labels are left out. Everything written stays finite.
TEST_F(SteelBoxElevationView, DrawingScaleZeroLeavesOutOnlyTheStiffenerLabels) {
    Inputs in;
    in.scale = 0;
    test::CaptureStream err(std::cerr);
    const SteelBoxElevation e = Build(in);
    EXPECT_NE(err.Text().find("stiffener labels are skipped"), std::string::npos);
    EXPECT_TRUE(e.StiffenerLabels().empty());
    EXPECT_EQ(e.StiffenerMarks()[0].size(), 9u);
    EXPECT_EQ(e.DiaphragmLabels().size(), 3u);
    EXPECT_EQ(e.SectionMarks().size(), 12u);

    test::ScopedTempDir dir;
    const auto path = test::WriteTestDrawing("scale0.dxf", [&](DL_Dxf& dxf, DL_WriterA* dw) {
        WriteAll(e, dxf, dw);
    });
    test::ExpectOnlyFiniteNumbers(test::ReadDxf(path));
}

// Spans left without a "G2" or "VS" mark lose the label and the section mark they would carry;
// the other spans keep theirs.
TEST_F(SteelBoxElevationView, SpanWithoutMarksSkipsItsLabelAndSectionMark) {
    {
        // One span of 1660, girder ends at 30 and 1630: its stations 330 (end diaphragm), 1330
        // (end diaphragm too: the second-to-last) and 1630 (girder end) all carry other marks;
        // no panel reaches 1500.
        Inputs in;
        in.spans = "1660";
        in.diaphragms = {"300+1000+300"};
        in.heights = "2*1700";
        test::CaptureStream err(std::cerr);
        const SteelBoxElevation e = Build(in);
        ExpectMarks(e.EndDiaphragmMarks(), "G1", {330, 1330});
        ASSERT_EQ(e.DiaphragmMarks().size(), 1u);
        EXPECT_TRUE(e.DiaphragmMarks()[0].empty());
        EXPECT_TRUE(e.DiaphragmLabels().empty());
        EXPECT_TRUE(e.StiffenerLabels().empty());
        EXPECT_EQ(Letters(e), (std::vector<std::string>{"C", "C", "A", "A"}));
        EXPECT_NE(err.Text().find("no diaphragm mark left in span 1"), std::string::npos);
        EXPECT_NE(err.Text().find("no stiffener mark in span 1"), std::string::npos);

        // A girder of one span moves only its first panel text outside: "300" is
        // 3 × 137.5 = 412.5 wide, so the first text moves back by 206.25 + 150 before the
        // girder end, and the last, also too wide, is only lifted by s × h = 275.
        const std::vector<LinearDimension>& dims = e.Dimensions();
        ASSERT_EQ(dims.size(), 1u + 1 + 3 + 1 + 1 + 2);
        EXPECT_TRUE(dims[2].TextMoved());
        EXPECT_NEAR(dims[2].DimensionRecord().textPoint.x, kOx + 180 - 356.25, 1e-9);
        EXPECT_FALSE(dims[3].TextMoved());
        EXPECT_TRUE(dims[4].TextMoved());
        EXPECT_NEAR(dims[4].DimensionRecord().textPoint.x, kOx + 1480, 1e-9);
        EXPECT_NEAR(dims[4].DimensionRecord().textPoint.y - dims[3].DimensionRecord().textPoint.y,
                    275, 1e-9);
    }
    {
        // Two diaphragm notations for three spans: the last span has no stations.
        Inputs in;
        in.diaphragms.pop_back();
        test::CaptureStream err(std::cerr);
        const SteelBoxElevation e = Build(in);
        EXPECT_NE(err.Text().find("span 3 has no diaphragm spacings"), std::string::npos);
        ASSERT_EQ(e.DiaphragmMarks().size(), 3u);
        EXPECT_EQ(e.DiaphragmMarks()[1].size(), 12u);
        EXPECT_TRUE(e.DiaphragmMarks()[2].empty());
        EXPECT_EQ(e.DiaphragmLabels().size(), 2u);
        EXPECT_EQ(e.StiffenerLabels().size(), 2u);
        EXPECT_EQ(Letters(e),
                  (std::vector<std::string>{"D", "D", "B", "B", "C", "C", "A", "A", "A"}));
        EXPECT_EQ(e.Dimensions().size(), 3u + 1 + 4 + 3 + 4);
    }
}

}  // namespace
}  // namespace bridge
